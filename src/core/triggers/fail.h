#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// A volume that an "Item" must not reach: its arrival shows `levelfail` and hides `controls`.
// The level session is not told.
class fail : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> levelfail;
  engine::Ref<engine::SceneObject> controls;

  void on_trigger_enter(engine::Collider& other);
};
