#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Component.h"

// A car of the road that stands still while the player's vehicle is inside its volume, and
// drives on once it has left.
class carstop : public engine::Component {
 public:
  engine::Ref<engine::RigidBody> carrb;

  void start();
  void on_trigger_enter(engine::Collider& other);
  void on_trigger_exit(engine::Collider& other);
};
