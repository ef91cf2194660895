#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace engine {

enum class ForceMode : std::int32_t {
  Force = 0,
  Impulse = 1,
  VelocityChange = 2,
  Acceleration = 3
};

// A body moved by the physics step: forces and gravity change its velocity, linear drag slows
// it (v = v * max(0, 1 - drag * step) each step), and the velocity moves its object. A
// kinematic body is moved only by code, but still reports triggers and contacts.
class RigidBody : public Component {
 public:
  float mass = 1;
  float drag = 0;
  bool is_kinematic = false;
  bool use_gravity = false;
  glm::vec3 velocity{0.0f};
  glm::vec3 angular_velocity{0.0f};

  void add_force(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Applied at the next physics step.
  const glm::vec3& pending_force() const { return force_; }
  const glm::vec3& pending_impulse() const { return impulse_; }
  void clear_forces();

  void on_enable();
  void on_disable();

 private:
  glm::vec3 force_{0.0f};    // per unit mass after the step's division (accelerations)
  glm::vec3 impulse_{0.0f};  // immediate velocity changes
};

}  // namespace engine
