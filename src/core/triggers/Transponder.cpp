/*
 * Moves an entering Player under cover of the HUD fader. The trigger starts a sequence that covers
 * the view, moves the body to TargetLocation, swaps the environments, then activates the next
 * marker and uncovers.
 */
#include "core/triggers/Transponder.h"

#include "core/session/HUD_PopupManager.h"
#include "core/session/LevelManager.h"

void Transponder::on_trigger_enter(engine::Collider& other) {
  if (other.object().compare_tag("Player")) start_sequence(Teleport(other.object_ref()));
}

engine::Sequence Transponder::Teleport(engine::Ref<engine::SceneObject> body) {
  LM->hudPopupManager->fader->cover(1);
  // The body moves half a second after the cover begins, not at once, so the jump does not happen
  // in plain view.
  co_await engine::wait_seconds(0.5);

  body->transform().set_position_and_rotation(TargetLocation->position(),
                                              TargetLocation->rotation());
  SwapEnvironments();
  co_await engine::wait_seconds(0.5);

  ActivateNext();
  LM->hudPopupManager->fader->uncover(1);
}

void Transponder::SwapEnvironments() {
  const bool old_shown = OldEnv->active_self();
  const bool new_shown = NewEnv->active_self();
  // With OldEnv shown and NewEnv hidden the flags are true and false, and each object then takes
  // the other's flag.
  if (old_shown == new_shown) return;
  NewEnv->set_active(old_shown);
  OldEnv->set_active(new_shown);
}

template <>
const engine::Registered engine::Registration<Transponder>::registered =
    engine::register_component<Transponder>("Transponder")
        .field("TargetLocation", &Transponder::TargetLocation)
        .field("LM", &Transponder::LM)
        .field("OldEnv", &Transponder::OldEnv)
        .field("NewEnv", &Transponder::NewEnv)
        .method("ActivateNext", &Transponder::ActivateNext);
