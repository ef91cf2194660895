/*
 * Slows the player's vehicle on its first collider's entry and restores it when its last collider
 * leaves, with the collider counts in `inside` linking the two. Braking works apart from that
 * count: each stay call sets it again, and the final exit clears it.
 */
#include "core/course/SwampTrigger.h"

#include <algorithm>

#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

engine::VehicleController* SwampTrigger::PlayerVehicle(const engine::Collider& other) const {
  if (!other.object().compare_tag("Player")) return nullptr;
  // Colliders may sit on child objects, so the controller is looked up on the rigid body's object
  // when there is one.
  const engine::RigidBody* body = other.attached_body();
  engine::SceneObject& holder = body ? body->object() : other.object();
  auto* vehicle = holder.get_component<engine::VehicleController>();
  if (!vehicle) throw engine::MissingReference("no vehicle controller on " + holder.path());
  return vehicle;
}

float SwampTrigger::Multiplier() const { return brakeMultiplier == 0 ? 1.0f : brakeMultiplier; }

void SwampTrigger::on_trigger_enter(engine::Collider& other) {
  engine::VehicleController* vehicle = PlayerVehicle(other);
  if (!vehicle) return;
  auto it = std::find_if(inside.begin(), inside.end(),
                         [&](const auto& entry) { return entry.first.get() == vehicle; });
  if (it != inside.end()) {
    // A further collider of a vehicle already slowed is only counted; dividing again would slow it
    // twice.
    ++it->second;
    return;
  }
  if (brakeMultiplier == 0) {
    engine().log().warning("SwampTrigger on " + object().path() +
                           ": a brakeMultiplier of 0 would divide by zero; 1 is used");
  }
  inside.emplace_back(vehicle, 1);
  // Exit multiplies by the same value, so brakeMultiplier must not change while a vehicle is
  // inside: 1000 / 4 = 250, then 250 * 4 = 1000.
  vehicle->engine_power /= Multiplier();
}

void SwampTrigger::on_trigger_stay(engine::Collider& other) {
  if (engine::VehicleController* vehicle = PlayerVehicle(other)) vehicle->brake_power = brakePower;
}

void SwampTrigger::on_trigger_exit(engine::Collider& other) {
  engine::VehicleController* vehicle = PlayerVehicle(other);
  if (!vehicle) return;
  auto it = std::find_if(inside.begin(), inside.end(),
                         [&](const auto& entry) { return entry.first.get() == vehicle; });
  // With two colliders inside, the first exit leaves a count of 1 and returns here; the second
  // reaches 0 and restores the vehicle.
  if (it == inside.end() || --it->second > 0) return;
  inside.erase(it);
  vehicle->engine_power *= Multiplier();
  vehicle->brake_power = 0;
}

template <>
const engine::Registered engine::Registration<SwampTrigger>::registered =
    engine::register_component<SwampTrigger>("SwampTrigger")
        .field("brakeMultiplier", &SwampTrigger::brakeMultiplier)
        .field("brakePower", &SwampTrigger::brakePower);
