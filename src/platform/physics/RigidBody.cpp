/*
 * Collects the forces given to a body until the physics step reads and clears them, and registers
 * the body with the Physics service while it is enabled. The component's fields and add_force()
 * are also registered by name.
 */
#include "platform/physics/RigidBody.h"

#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"

namespace engine {

void RigidBody::add_force(const glm::vec3& force, ForceMode mode) {
  // A mass of zero or less makes Force and Impulse do nothing, while the other two modes ignore
  // mass. A Force of 10 on mass 2 adds 5 to force_.
  const float inverse_mass = mass > 0 ? 1.0f / mass : 0.0f;
  switch (mode) {
    case ForceMode::Force:
      force_ += force * inverse_mass;
      break;
    case ForceMode::Acceleration:
      force_ += force;
      break;
    case ForceMode::Impulse:
      impulse_ += force * inverse_mass;
      break;
    case ForceMode::VelocityChange:
      impulse_ += force;
      break;
  }
}

void RigidBody::clear_forces() {
  force_ = glm::vec3(0.0f);
  impulse_ = glm::vec3(0.0f);
}

void RigidBody::on_enable() { engine().service<Physics>().add(*this); }

void RigidBody::on_disable() { engine().service<Physics>().remove(*this); }

template <>
const Registered Registration<ForceMode>::registered = register_enum<ForceMode>(
    "ForceMode", {{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 3}});

template <>
const Registered Registration<RigidBody>::registered =
    register_component<RigidBody>("RigidBody")
        .field("drag", &RigidBody::drag)
        .field("mass", &RigidBody::mass)
        .field("isKinematic", &RigidBody::is_kinematic)
        .field("useGravity", &RigidBody::use_gravity)
        .field("velocity", &RigidBody::velocity)
        .field("angularVelocity", &RigidBody::angular_velocity)
        .method("AddForce", &RigidBody::add_force);

}  // namespace engine
