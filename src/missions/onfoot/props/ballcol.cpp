/*
 * Answers a body tagged "banana" with the fall animation, the stopped timer and the win, in that
 * order; once `reported` is set, later entries are ignored.
 */
#include "missions/onfoot/props/ballcol.h"

#include "core/session/GameManager.h"
#include "core/session/LevelManager.h"
#include "missions/onfoot/MissionOutcome.h"
#include "platform/scene/SceneObject.h"

void ballcol::on_trigger_enter(engine::Collider& other) {
  if (reported || !other.object().compare_tag("banana")) return;
  ped->set_trigger("bana");
  // Comes before the report, so the timer is already off when the win is passed on.
  LevelManager::instance->UseTimer = false;
  ReportOnce(reported, *GameManager::Instance, MissionOutcome::Success);
}

template <>
const engine::Registered engine::Registration<ballcol>::registered =
    engine::register_component<ballcol>("ballcol")
        .field("ped", &ballcol::ped)
        .field("reported", &ballcol::reported, engine::Private);
