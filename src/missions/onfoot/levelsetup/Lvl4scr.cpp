/*
 * Enables the flag's animator and schedules one delayed success report.
 */
#include "missions/onfoot/levelsetup/Lvl4scr.h"

#include "core/session/GameManager.h"
#include "missions/onfoot/MissionOutcome.h"

namespace {

constexpr double kWinDelay = 12;

}  // namespace

void Lvl4scr::start() {
  flaganimator->set_enabled(true);
  // The callback works on this object's reported flag, and gamemanager is dereferenced only when
  // the delay ends.
  invoke("Win", kWinDelay, [this] { ReportOnce(reported, *gamemanager, MissionOutcome::Success); });
}

template <>
const engine::Registered engine::Registration<Lvl4scr>::registered =
    engine::register_component<Lvl4scr>("Lvl4scr")
        .field("gamemanager", &Lvl4scr::gamemanager)
        .field("flaganimator", &Lvl4scr::flaganimator)
        .field("reported", &Lvl4scr::reported, engine::Private);
