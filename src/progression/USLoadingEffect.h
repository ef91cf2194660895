#pragma once

#include "platform/scene/Component.h"

// The loading spinner: turns its object about its forward axis, `Speed` degrees a second of
// unscaled time, so it keeps turning while the game is paused.
class USLoadingEffect : public engine::Component {
 public:
  float Speed = 180;

  void update();
};
