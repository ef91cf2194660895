#pragma once

#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

// A door that opens for anything that walks into its volume and closes 3 s after something
// leaves it, through the integer "MainDoor" of the nearest state machine on it or above it.
class MainDoor : public engine::Component {
 public:
  int value = 0;

  void start();
  void on_trigger_enter(engine::Collider& other);
  void on_trigger_exit(engine::Collider& other);

 private:
  friend struct engine::Registration<MainDoor>;

  engine::Sequence CloseLater();

  engine::Ref<engine::Animator> MainDoorAnim;
};
