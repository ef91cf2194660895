#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// An item's pick-up spot: the player walking in is offered the item's pick-up button.
class keypick : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> pickkey1;

  void on_trigger_enter(engine::Collider& other);
};
