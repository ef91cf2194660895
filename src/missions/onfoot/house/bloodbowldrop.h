#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The bowl's drop place: reached with the bowl in hand, it offers the drop button.
class bloodbowldrop : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> btn;

  void on_trigger_enter(engine::Collider& other);
};
