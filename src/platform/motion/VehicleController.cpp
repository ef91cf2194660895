/*
 * Advances a vehicle's signed speed along its flat heading, one physics step at a time. The input
 * stored by set_input stays in force over later steps. Each step reads the current speed, applies
 * engine, then slowing, then steering, and writes the result either to the RigidBody or to
 * own_speed_ and the transform.
 */
#include "platform/motion/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"

namespace engine {

namespace {

// The forward axis on the ground plane; the vehicle's own forward when it points straight up.
glm::vec3 flat_forward(const Transform& transform) {
  const glm::vec3 forward = transform.forward();
  const glm::vec3 flat(forward.x, 0.0f, forward.z);
  const float length = glm::length(flat);
  return length > 1e-6f ? flat / length : forward;
}

float toward_zero(float value, float amount) {
  // Stops at zero, so slowing cannot reverse the vehicle: 0.3 less 0.4 gives 0, and -0.3 gives 0
  // as well.
  return value > 0 ? std::max(value - amount, 0.0f) : std::min(value + amount, 0.0f);
}

}  // namespace

void VehicleController::set_input(float throttle, float steer, float brake) {
  throttle_ = std::clamp(throttle, -1.0f, 1.0f);
  steer_ = std::clamp(steer, -1.0f, 1.0f);
  brake_ = std::clamp(brake, 0.0f, 1.0f);
}

float VehicleController::forward_speed() const {
  const SceneObject& o = object();
  if (const RigidBody* body = o.get_component<RigidBody>()) {
    return glm::dot(body->velocity, flat_forward(o.transform()));
  }
  return own_speed_;
}

float VehicleController::speed() const { return std::abs(forward_speed()); }

void VehicleController::set_speed(float speed) {
  SceneObject& o = object();
  if (RigidBody* body = o.get_component<RigidBody>()) {
    // Keeping the vertical part means that setting a speed does not cancel a fall.
    body->velocity = flat_forward(o.transform()) * speed + glm::vec3(0, body->velocity.y, 0);
  } else {
    own_speed_ = speed;
  }
}

void VehicleController::fixed_update() {
  SceneObject& o = object();
  RigidBody* body = o.get_component<RigidBody>();
  // A kinematic body is held by code; the driver cannot move it.
  if (body && body->is_kinematic) return;
  const float dt = static_cast<float>(engine().time().fixed_delta_time());
  Transform& transform = o.transform();

  const float throttle = can_control ? throttle_ : 0.0f;
  const float steer = can_control ? steer_ : 0.0f;
  const float brake = can_control ? brake_ : 0.0f;

  float v = forward_speed();
  if (throttle != 0) {
    // A negative max_speed would hand std::clamp a lower bound above its upper one, which is
    // undefined.
    const float top = std::max(max_speed, 0.0f);
    // The limit acts only under throttle: a vehicle set to 30 with a maximum of 20 drops to 20 on
    // the first throttled step, but without throttle it just rolls down.
    v = std::clamp(v + throttle * engine_power * dt, -top, top);
  }
  const float slowing = brake * brake_power + (throttle == 0 ? kRollingDeceleration : 0.0f);
  if (slowing > 0) v = toward_zero(v, slowing * dt);

  // At full lock, speed 10 and dt 0.02 this is 3 * 10 * 0.02 = 0.6 degrees. A negative speed flips
  // the sign, so reversing turns the other way.
  const float yaw = steer * kSteerDegreesPerUnit * v * dt;
  if (yaw != 0) {
    // Multiplying from the left turns about world up, even when the vehicle is tilted.
    transform.set_rotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                           transform.rotation());
  }
  // Read after the turn, so this step already moves along the new heading.
  const glm::vec3 heading = flat_forward(transform);
  if (body) {
    body->velocity = heading * v + glm::vec3(0, body->velocity.y, 0);
  } else {
    own_speed_ = v;
    transform.set_position(transform.position() + heading * (v * dt));
  }
}

template <>
const Registered Registration<MobileControlMode>::registered = register_enum<MobileControlMode>(
    "MobileControlMode", {{"Buttons", 0}, {"Tilt", 1}, {"SteeringWheel", 2}});

// The speed property reads the signed forward_speed, not the absolute speed(), so writing a read
// value back keeps the direction.
template <>
const Registered Registration<VehicleController>::registered =
    register_component<VehicleController>("VehicleController")
        .field("canControl", &VehicleController::can_control)
        .field("maxSpeed", &VehicleController::max_speed)
        .field("enginePower", &VehicleController::engine_power)
        .field("brakePower", &VehicleController::brake_power)
        .field("controlMode", &VehicleController::control_mode)
        .field("chaseCamera", &VehicleController::chase_camera)
        .property("speed", &VehicleController::forward_speed, &VehicleController::set_speed, State)
        .method("SetInput", &VehicleController::set_input);

}  // namespace engine
