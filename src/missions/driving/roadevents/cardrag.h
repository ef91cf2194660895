#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The player's vehicle reaching the volume stops `car` for good.
class cardrag : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> car;

  void on_trigger_enter(engine::Collider& other);
};
