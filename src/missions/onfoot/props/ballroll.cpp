/*
 * Handles a body tagged "banana" by firing the animator's trigger, showing `laugh` and reporting
 * success; once `reported` is set, later entries return at once.
 */
#include "missions/onfoot/props/ballroll.h"

#include "core/session/GameManager.h"
#include "missions/onfoot/MissionOutcome.h"

void ballroll::on_trigger_enter(engine::Collider& other) {
  if (reported || !other.object().compare_tag("banana")) return;
  ped->set_trigger("bana");
  laugh->set_active(true);
  // Reported last, so the fall and `laugh` are already under way when the win is passed on.
  ReportOnce(reported, *GameManager::Instance, MissionOutcome::Success);
}

template <>
const engine::Registered engine::Registration<ballroll>::registered =
    engine::register_component<ballroll>("ballroll")
        .field("ped", &ballroll::ped)
        .field("moral", &ballroll::moral)
        .field("laugh", &ballroll::laugh)
        .field("reported", &ballroll::reported, engine::Private);
