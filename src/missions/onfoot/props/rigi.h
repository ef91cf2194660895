#pragma once

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Component.h"

// The player reaching the volume brakes `rb` hard (linear drag 20) for one second.
class rigi : public engine::Component {
 public:
  engine::Ref<engine::RigidBody> rb;
  float drag = 0;  // not read

  void start();
  void on_trigger_enter(engine::Collider& other);

 private:
  friend struct engine::Registration<rigi>;

  bool a = false;
};
