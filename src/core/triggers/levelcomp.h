#pragma once

#include "platform/scene/Component.h"

// The win marker: the designer shows its object to win the level.
class levelcomp : public engine::Component {
 public:
  void start();
};
