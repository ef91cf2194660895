#pragma once

#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

// The player inside the volume pushes the ball: "pushball" is set while the player is in it.
class ballmove : public engine::Component {
 public:
  engine::Ref<engine::Animator> myplayer;

  void on_trigger_enter(engine::Collider& other);
  void on_trigger_exit(engine::Collider& other);
};
