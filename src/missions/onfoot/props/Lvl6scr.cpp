/*
 * Turns the entry of a body tagged "Player" into one mission report through `ReportOnce`;
 * `reported` makes later entries return at once.
 */
#include "missions/onfoot/props/Lvl6scr.h"

#include "core/session/GameManager.h"
#include "missions/onfoot/MissionOutcome.h"
#include "platform/scene/SceneObject.h"

void Lvl6scr::on_trigger_enter(engine::Collider& other) {
  if (reported || !other.object().compare_tag("Player")) return;
  // `go` is read at the moment of entry, so it has to be set before the player arrives for the
  // level to be won.
  ReportOnce(reported, *gamemanager, go ? MissionOutcome::Success : MissionOutcome::Failure);
}

template <>
const engine::Registered engine::Registration<Lvl6scr>::registered =
    engine::register_component<Lvl6scr>("Lvl6scr")
        .field("gamemanager", &Lvl6scr::gamemanager)
        .field("go", &Lvl6scr::go)
        .field("reported", &Lvl6scr::reported, engine::Private);
