#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Hides what reaches the volume: a body tagged "b" hides `boy`, "g" hides `girl`, and "boxx"
// hides the volume itself.
class setoff : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> boy;
  engine::Ref<engine::SceneObject> girl;

  void on_trigger_enter(engine::Collider& other);
};
