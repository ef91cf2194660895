#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"

// Land five hits: each body tagged "criminal" that reaches the volume takes 20 of `health`,
// and the hit that brings it to exactly 0 wins the level.
class collisionchase : public engine::Component {
 public:
  int health = 100;
  engine::Ref<engine::Slider> slid;
  engine::Ref<engine::SceneObject> levelupp;

  void start();
  void on_trigger_enter(engine::Collider& other);

 private:
  friend struct engine::Registration<collisionchase>;

  bool reported = false;
};
