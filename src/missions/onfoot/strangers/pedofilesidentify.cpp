/*
 * Runs a one-question encounter: entering the volume shows the answer button, leaving hides it,
 * and either answer reports an outcome to the game manager. Both answers hand the same reported
 * flag to ReportOnce, so they share one record of the level being decided.
 */
#include "missions/onfoot/strangers/pedofilesidentify.h"

#include "core/session/GameManager.h"
#include "core/session/LevelManager.h"
#include "missions/onfoot/MissionOutcome.h"

namespace {

constexpr double kTipSeconds = 10;

}  // namespace

void pedofilesidentify::start() { canvass->set_active(true); }

// Colliders without the Player tag are ignored, so other objects crossing the volume leave the
// button as it is.
void pedofilesidentify::on_trigger_enter(engine::Collider& other) {
  if (other.object().compare_tag("Player")) btn->object().set_active(true);
}

void pedofilesidentify::on_trigger_exit(engine::Collider& other) {
  if (other.object().compare_tag("Player")) btn->object().set_active(false);
}

void pedofilesidentify::wrongbtn() {
  ReportOnce(reported, *GameManager::Instance, MissionOutcome::Failure);
}

void pedofilesidentify::rightbtn() {
  moralimage->set_active(true);
  LevelManager::instance->EventCamera->set_active(true);
  ReportOnce(reported, *GameManager::Instance, MissionOutcome::Success);
}

// Each press starts its own tip; the first to end hides the panel.
void pedofilesidentify::Tipp() { start_sequence(ShowTip()); }

// With presses at 0 s and 6 s, the first sequence hides the panel at 10 s, four seconds into the
// second tip.
engine::Sequence pedofilesidentify::ShowTip() {
  Tip->set_active(true);
  co_await engine::wait_seconds(kTipSeconds);
  Tip->set_active(false);
}

template <>
const engine::Registered engine::Registration<pedofilesidentify>::registered =
    engine::register_component<pedofilesidentify>("pedofilesidentify")
        .field("btn", &pedofilesidentify::btn)
        .field("Tip", &pedofilesidentify::Tip)
        .field("canvass", &pedofilesidentify::canvass)
        .field("moralimage", &pedofilesidentify::moralimage)
        .field("reported", &pedofilesidentify::reported, engine::Private)
        .method("wrongbtn", &pedofilesidentify::wrongbtn)
        .method("rightbtn", &pedofilesidentify::rightbtn)
        .method("Tipp", &pedofilesidentify::Tipp);
