#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// A slippery patch: what slips on it swaps the walking character for the slipping one.
class slip : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> walkingplayer;
  engine::Ref<engine::SceneObject> sliperplayer;

  void on_trigger_enter(engine::Collider& other);
};
