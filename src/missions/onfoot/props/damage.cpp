/*
 * Keeps the damage in the fill amount of `mask` itself, with no separate counter: start fills it,
 * each hit lowers it, and the value read back decides the loss.
 */
#include "missions/onfoot/props/damage.h"

#include "core/session/GameManager.h"
#include "missions/onfoot/MissionOutcome.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {

constexpr float kHit = 0.05f;

}  // namespace

void damage::start() { mask->set_fill_amount(1); }

void damage::on_trigger_enter(engine::Collider& other) {
  if (!other.object().compare_tag("Traffic")) return;
  // From a full bar, one hit leaves about 0.95 and ten leave about 0.5.
  mask->set_fill_amount(mask->fill_amount() - kHit);
  engine().log().info("damage");
  // Hits that arrive once the bar is empty get here too, and `reported` is passed along to keep
  // them from reporting the loss again.
  if (mask->fill_amount() <= 0) {
    ReportOnce(reported, *GameManager::Instance, MissionOutcome::Failure);
  }
}

template <>
const engine::Registered engine::Registration<damage>::registered =
    engine::register_component<damage>("damage")
        .field("mask", &damage::mask)
        .field("reported", &damage::reported, engine::Private);
