#pragma once

namespace engine {
class RigidBody;
class SceneObject;
}  // namespace engine

// How play holds a vehicle still and lets it go: pause and failure hold the vehicle list, the
// bus stops hold the buses, and road events brake single cars, all by the linear drag of the
// vehicle's rigid body.
namespace vehicle_hold {

inline constexpr float kHeldDrag = 10;
inline constexpr float kFreeDrag = 0;

// The rigid body of `vehicle`; a vehicle without one ends the step as a missing reference.
engine::RigidBody& Body(const engine::SceneObject& vehicle);
void SetDrag(const engine::SceneObject& vehicle, float drag);

}  // namespace vehicle_hold
