#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// A door that plays its animation when the player walks up to it.
class doorclose : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> doorToOpen;

  void on_trigger_enter(engine::Collider& other);
};
