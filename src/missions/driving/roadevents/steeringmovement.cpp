/*
 * Finds the wheel's animator on each update and fires its "left" trigger on request.
 */
#include "missions/driving/roadevents/steeringmovement.h"

#include "core/session/LevelManager.h"
#include "platform/scene/SceneObject.h"

// Direct children only, hidden ones too; the last namesake wins.
void steeringmovement::update() {
  const auto& vehicles = LevelManager::instance->Player;
  // Checked first because `front()` on an empty vector is undefined.
  if (vehicles.empty()) throw engine::MissingReference("the vehicle list has no entry 0");
  const engine::SceneObject& vehicle = *vehicles.front();
  vehicle.for_each_child_named("steering wheel", [this](engine::SceneObject& child) {
    // When no child matches, `wheel` keeps its earlier value.
    wheel = child.get_component<engine::Animator>();
  });
}

// Uses the wheel found by the latest update, so one must have been found or set before.
void steeringmovement::movleft() { wheel->set_trigger("left"); }

template <>
const engine::Registered engine::Registration<steeringmovement>::registered =
    engine::register_component<steeringmovement>("steeringmovement")
        .field("wheel", &steeringmovement::wheel)
        .method("movleft", &steeringmovement::movleft);
