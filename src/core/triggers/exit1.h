#pragma once

#include "platform/scene/Component.h"

// The close button of a panel shown over stopped play: hides the object it sits on and lets
// time run again.
class exit1 : public engine::Component {
 public:
  void exitt();
};
