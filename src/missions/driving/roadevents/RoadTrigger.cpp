/*
 * Provides the tag test and the two drag settings that the road triggers share.
 */
#include "missions/driving/roadevents/RoadTrigger.h"

#include "core/session/VehicleHold.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace roadevents {

bool IsTagged(const engine::Collider& other, std::string_view tag) {
  return other.object().compare_tag(tag);
}

void Brake(engine::RigidBody& body) { body.drag = vehicle_hold::kHeldDrag; }

void Brake(const engine::SceneObject& vehicle) { Brake(vehicle_hold::Body(vehicle)); }

// Sets the fixed free drag, not the value the body had before `Brake`.
void Release(engine::RigidBody& body) { body.drag = vehicle_hold::kFreeDrag; }

}  // namespace roadevents
