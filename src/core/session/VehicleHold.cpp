/*
 * Finds a vehicle's rigid body and overwrites its linear drag, throwing an error that carries the
 * vehicle's path when there is no body.
 */
#include "core/session/VehicleHold.h"

#include "platform/physics/RigidBody.h"
#include "platform/scene/SceneObject.h"

namespace vehicle_hold {

engine::RigidBody& Body(const engine::SceneObject& vehicle) {
  auto* body = vehicle.get_component<engine::RigidBody>();
  if (!body) throw engine::MissingReference("no rigid body on " + vehicle.path());
  return *body;
}

void SetDrag(const engine::SceneObject& vehicle, float drag) { Body(vehicle).drag = drag; }

}  // namespace vehicle_hold
