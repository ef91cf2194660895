#include "missions/onfoot/props/bannafall.h"

#include "core/session/GameManager.h"
#include "missions/onfoot/MissionOutcome.h"

void bannafall::on_trigger_enter(engine::Collider& other) {
  if (a || !other.object().compare_tag("banana")) return;
  myPlayer->set_trigger("bana");
  evcam->set_active(true);
  // Noted as it is reported, so a missing sound cannot let a second banana report again.
  ReportOnce(a, *GameManager::Instance, MissionOutcome::Success);
  sucesssound->set_active(true);
}

template <>
const engine::Registered engine::Registration<bannafall>::registered =
    engine::register_component<bannafall>("bannafall")
        .field("myPlayer", &bannafall::myPlayer)
        .field("sucesssound", &bannafall::sucesssound)
        .field("a", &bannafall::a, engine::Private)
        .field("evcam", &bannafall::evcam);
