#pragma once

#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// A banana that reaches the volume trips `ped`, sets off `laugh` and wins the level.
class ballroll : public engine::Component {
 public:
  engine::Ref<engine::Animator> ped;
  engine::Ref<engine::SceneObject> moral;  // not read
  engine::Ref<engine::SceneObject> laugh;

  void on_trigger_enter(engine::Collider& other);

 private:
  friend struct engine::Registration<ballroll>;

  bool reported = false;
};
