#pragma once

#include "platform/scene/Component.h"

// The dialogue's skip button: asks the checkpoint that started last to cut its next line.
class dilouguebol : public engine::Component {
 public:
  void skipdilouge();
};
