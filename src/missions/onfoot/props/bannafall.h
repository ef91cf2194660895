#pragma once

#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The first banana that reaches the volume trips the player, shows the event camera and the
// success sound and wins the level; later ones change nothing.
class bannafall : public engine::Component {
 public:
  engine::Ref<engine::Animator> myPlayer;
  engine::Ref<engine::SceneObject> sucesssound;
  engine::Ref<engine::SceneObject> evcam;

  void on_trigger_enter(engine::Collider& other);

 private:
  friend struct engine::Registration<bannafall>;

  bool a = false;
};
