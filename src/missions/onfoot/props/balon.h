#pragma once

#include "platform/physics/RigidBody.h"
#include "platform/scene/Component.h"

// A balloon: its own body is pushed along the object's up direction by `thrust` each physics
// step.
class balon : public engine::Component {
 public:
  float thrust = 1;

  void start();
  void fixed_update();

 private:
  friend struct engine::Registration<balon>;

  engine::Ref<engine::RigidBody> rb;
};
