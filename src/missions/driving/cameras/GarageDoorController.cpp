/*
 * Drives the door animator's "door" integer from trigger events. Each event first passes
 * `Qualifies`, which picks the tag to match from the session's current player state, so the same
 * body can count at one moment and not at the next.
 */
#include "missions/driving/cameras/GarageDoorController.h"

#include "core/session/LevelManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace {

const char* const kDoor = "door";
constexpr int kOpen = 1;
constexpr int kClosed = 0;

LevelManager* FindSession(const engine::Engine& engine) {
  return engine.active_scene()->find_component_with_tag<LevelManager>("LevelManager");
}

}  // namespace

void GarageDoorController::start() {
  anim = GarageDoor.object()->get_component<engine::Animator>();
  LM = FindSession(engine());
}

// A scene without a session has no player state to test: the door stays as it is.
bool GarageDoorController::Qualifies(const engine::Collider& other) {
  // The session may not have existed at start, so the lookup is repeated on each event until it
  // succeeds.
  if (!LM) LM = FindSession(engine());
  if (!LM) return false;
  const engine::SceneObject& body = other.object();
  switch (LM->getPlayerState()) {
    case PlayerState::onFoot:
      return body.compare_tag("Player");
    case PlayerState::onRide:
      return body.compare_tag("PlayerVehicle");
  }
  // A player state other than the two above matches no body.
  return false;
}

void GarageDoorController::on_trigger_enter(engine::Collider& other) {
  // An open door is left alone, so a repeated entry neither writes the value nor logs.
  if (!Qualifies(other) || anim->get_integer(kDoor) == kOpen) return;
  anim->set_integer(kDoor, kOpen);
  engine().log().info("enter");
}

void GarageDoorController::on_trigger_stay(engine::Collider& other) {
  if (!Qualifies(other)) return;
  // Staying opens the door as well, which covers a body that did not qualify on entry, such as a
  // vehicle the player boards inside the volume.
  anim->set_integer(kDoor, kOpen);
  engine().log().info("stay");
}

void GarageDoorController::on_trigger_exit(engine::Collider& other) {
  // The state is read at the moment of leaving: while the player rides, the character's exit does
  // not close the door.
  if (!Qualifies(other) || anim->get_integer(kDoor) == kClosed) return;
  anim->set_integer(kDoor, kClosed);
  engine().log().info("exit");
}

template <>
const engine::Registered engine::Registration<GarageDoorController>::registered =
    engine::register_component<GarageDoorController>("GarageDoorController")
        .field("GarageDoor", &GarageDoorController::GarageDoor)
        .field("anim", &GarageDoorController::anim, engine::Private)
        .field("LM", &GarageDoorController::LM, engine::Private);
