#pragma once

#include <string>

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

// The door that the key opens: the player walking in with the key in hand is offered the open
// button, which opens the door, uses the key up and reveals the spear.
class lockeddoor : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> doorToOpen;
  engine::Ref<engine::Button> hand;
  engine::Ref<engine::Button> keypanelbtn;
  engine::Ref<engine::SceneObject> dooropensound;
  engine::Ref<engine::SceneObject> key1;
  std::string ObjectiveName;

  void on_trigger_enter(engine::Collider& other);

  void actionbtndoor();
};
