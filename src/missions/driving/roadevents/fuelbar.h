#pragma once

#include "platform/physics/RigidBody.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

// A fuel bar that drains by a fixed step every frame, whatever the frame's length.
class fuelbar : public engine::Component {
 public:
  engine::Ref<engine::Image> health_bar;
  float maxhealth = 100;
  engine::Ref<engine::RigidBody> rb;
  float drag = 0;

  void start();
  void update();

 private:
  friend struct engine::Registration<fuelbar>;

  bool a = false;
};
