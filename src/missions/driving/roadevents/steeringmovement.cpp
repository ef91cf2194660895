#include "missions/driving/roadevents/steeringmovement.h"

#include <cstddef>

#include "core/session/LevelManager.h"
#include "platform/scene/SceneObject.h"

// Direct children only, hidden ones too; the last namesake wins.
void steeringmovement::update() {
  const auto& vehicles = LevelManager::instance->Player;
  if (vehicles.empty()) throw engine::MissingReference("the vehicle list has no entry 0");
  const engine::SceneObject& vehicle = *vehicles.front();
  for (std::size_t i = 0; i < vehicle.child_count(); ++i) {
    const engine::SceneObject& child = vehicle.child(i);
    if (child.name() == "steering wheel") wheel = child.get_component<engine::Animator>();
  }
}

void steeringmovement::movleft() { wheel->set_trigger("left"); }

template <>
const engine::Registered engine::Registration<steeringmovement>::registered =
    engine::register_component<steeringmovement>("steeringmovement")
        .field("wheel", &steeringmovement::wheel)
        .method("movleft", &steeringmovement::movleft);
