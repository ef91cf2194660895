#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Joystick.h"

// A walking controller's settings, kept in the scenes that carry it; it moves nothing.
class Movement : public engine::Component {
 public:
  float speed = 5;
  engine::Ref<engine::Joystick> moveJoy;
};
