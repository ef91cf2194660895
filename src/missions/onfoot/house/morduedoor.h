#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Button.h"

// The morgue door: the open button shows while the player stands at it; opening plays the
// door, its sound and then the bed sliding out.
class morduedoor : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> doorToOpen;
  engine::Ref<engine::SceneObject> morguebed;
  engine::Ref<engine::Button> hand;
  engine::Ref<engine::SceneObject> dooropensound;

  void on_trigger_enter(engine::Collider& other);

  void actionbtndoor();

 private:
  engine::Sequence OpenDoor();
};
