#pragma once

#include "platform/media/Animator.h"
#include "platform/scene/Component.h"

// Turns the steering wheel of the first vehicle of the level's list. The wheel is looked up
// again each frame, so a wheel shown or swapped during play is the one that turns.
class steeringmovement : public engine::Component {
 public:
  engine::Ref<engine::Animator> wheel;

  void update();

  void movleft();
};
