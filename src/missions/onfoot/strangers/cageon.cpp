/*
 * Judges the trap in two ways: `update` measures distances to `cubep`, while the trigger callbacks
 * react to whoever touches the volume. Both pass the same `reported` flag to `ReportOnce`, which
 * is what keeps a win and a loss from both being reported. `cageoon`, registered by name, shows
 * the cage and takes no part in the verdict.
 */
#include "missions/onfoot/strangers/cageon.h"

#include <glm/geometric.hpp>

#include "core/session/GameManager.h"
#include "missions/onfoot/MissionOutcome.h"

namespace {

// The stranger counts as under the cage within this distance of its spot, and the player as
// clear of it beyond the other.
constexpr float kCaughtDistance = 1.0f;
constexpr float kClearDistance = 3.0f;

}  // namespace

void cageon::update() {
  const glm::vec3 spot = cubep->position();
  if (glm::distance(pedop->position(), spot) >= kCaughtDistance) return;
  // The player has to be more than 3 units away: with the stranger at 0.5, a player at 3 changes
  // nothing and one at 3.1 wins.
  if (glm::distance(mplayer->position(), spot) <= kClearDistance) return;
  // `reported` is not tested first, so these states are set again on each update while both
  // distances hold.
  eventcam->set_active(true);
  gameplaymusic->set_active(false);
  laugh->set_active(true);
  moral->set_active(true);
  ReportOnce(reported, *GameManager::Instance, MissionOutcome::Success);
}

// The player's touch loses wherever the stranger is, unless a result was already reported.
void cageon::on_trigger_enter(engine::Collider& other) {
  if (other.object().compare_tag("Player")) {
    ReportOnce(reported, *GameManager::Instance, MissionOutcome::Failure);
  }
}

// The stranger inside the volume wins without a look at the player's distance; this path shows the
// event camera but not `laugh` or `moral`.
void cageon::on_trigger_stay(engine::Collider& other) {
  if (!other.object().compare_tag("ped")) return;
  eventcam->set_active(true);
  ReportOnce(reported, *GameManager::Instance, MissionOutcome::Success);
}

void cageon::cageoon() { cage->set_active(true); }

template <>
const engine::Registered engine::Registration<cageon>::registered =
    engine::register_component<cageon>("cageon")
        .field("cubep", &cageon::cubep)
        .field("pedop", &cageon::pedop)
        .field("mplayer", &cageon::mplayer)
        .field("eventcam", &cageon::eventcam)
        .field("laugh", &cageon::laugh)
        .field("moral", &cageon::moral)
        .field("gameplaymusic", &cageon::gameplaymusic)
        .field("b", &cageon::b, engine::Private)
        .field("cage", &cageon::cage)
        .field("myPlayer", &cageon::myPlayer)
        .field("reported", &cageon::reported, engine::Private)
        .method("cageoon", &cageon::cageoon);
