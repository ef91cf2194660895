#pragma once

#include "platform/media/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class LevelManager;

namespace engine {
class Collider;
}

// A garage's trigger volume: opens the door (its state machine's int "door" = 1) while the
// player's body is inside and closes it (0) when that body leaves. The body is the character
// (tag "Player") while the player is on foot and the vehicle ("PlayerVehicle") while riding.
class GarageDoorController : public engine::Component {
 public:
  engine::PlacementRef GarageDoor;

  void start();
  void on_trigger_enter(engine::Collider& other);
  void on_trigger_stay(engine::Collider& other);
  void on_trigger_exit(engine::Collider& other);

 private:
  friend struct engine::Registration<GarageDoorController>;

  // Whether `other` is the player's body in the current state; false without a session.
  bool Qualifies(const engine::Collider& other);

  engine::Ref<engine::Animator> anim;
  engine::Ref<LevelManager> LM;
};
