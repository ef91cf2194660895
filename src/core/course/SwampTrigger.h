#pragma once

#include <utility>
#include <vector>

#include "platform/motion/VehicleController.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

// A swamp zone: the player's vehicle has its engine power divided by `brakeMultiplier` while
// inside and is held back by `brakePower` each physics step; leaving gives both back (the brake
// power to 0).
class SwampTrigger : public engine::Component {
 public:
  float brakeMultiplier = 0;
  float brakePower = 0;

  void on_trigger_enter(engine::Collider& other);
  void on_trigger_stay(engine::Collider& other);
  void on_trigger_exit(engine::Collider& other);

 private:
  // The vehicle of the player's body that `other` belongs to; null for other bodies.
  engine::VehicleController* PlayerVehicle(const engine::Collider& other) const;
  // The multiplier in use: 0 would divide by zero and counts as 1.
  float Multiplier() const;

  // Vehicles inside with the number of their colliders inside: a vehicle of several colliders
  // is slowed once.
  std::vector<std::pair<engine::Ref<engine::VehicleController>, int>> inside;
};
