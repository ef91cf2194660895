/*
 * Counts hits on a trigger volume: each matching body lowers health and the slider that shows it,
 * and the hit that reaches 0 reports success through the GameManager on levelupp.
 */
#include "missions/onfoot/chase/collisionchase.h"

#include <string>

#include "core/session/GameManager.h"
#include "missions/onfoot/MissionOutcome.h"
#include "platform/scene/Engine.h"

namespace {

// Must divide the starting health evenly, because the win tests for exactly 0: 100, 80, 60, 40,
// 20, 0. A hit of 30 would go from 10 to -20 and never win.
constexpr int kHit = 20;

}  // namespace

void collisionchase::start() {
  engine().time().set_time_scale(1);
  // Replaces any value set on the field beforehand.
  health = 100;
}

// Only the hit that lands on exactly 0 reports, so later hits report nothing.
void collisionchase::on_trigger_enter(engine::Collider& other) {
  if (!other.object().compare_tag("criminal")) return;
  health -= kHit;
  slid->set_value(static_cast<float>(health));
  engine().log().info(std::to_string(health));
  if (health != 0) return;
  auto* game = levelupp->get_component<GameManager>();
  if (!game) throw engine::MissingReference("no GameManager on " + levelupp->path());
  ReportOnce(reported, *game, MissionOutcome::Success);
  engine().log().info("levelup");
}

template <>
const engine::Registered engine::Registration<collisionchase>::registered =
    engine::register_component<collisionchase>("collisionchase")
        .field("health", &collisionchase::health)
        .field("slid", &collisionchase::slid)
        .field("levelupp", &collisionchase::levelupp)
        .field("reported", &collisionchase::reported, engine::Private);
