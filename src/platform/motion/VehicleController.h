#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// How the driver steers on a phone.
enum class MobileControlMode : std::int32_t { Buttons = 0, Tilt = 1, SteeringWheel = 2 };

// The driving model of the mission vehicles, simple and deterministic. Each physics step, with
// `can_control` set: throttle (-1..1) accelerates along the object's flat forward axis at
// `engine_power` units/s² up to `max_speed` units/s either way, brake (0..1) slows toward rest
// at `brake_power` units/s², and steer (-1..1) turns the object about world up by
// kSteerDegreesPerUnit per unit travelled at full lock, so a vehicle at rest does not turn.
// Without throttle the vehicle rolls to a stop at kRollingDeceleration. Without
// `can_control` the input is kept but read as none.
//
// With a RigidBody on the object the model reads the body's velocity as its current speed
// and writes the new velocity back (sideways motion dropped, vertical kept), so the body's
// drag still slows the vehicle and a kinematic body is not moved; otherwise it moves the
// object's transform itself.
class VehicleController : public Component {
 public:
  static constexpr float kSteerDegreesPerUnit = 3;
  static constexpr float kRollingDeceleration = 0.5f;

  bool can_control = true;
  float max_speed = 20;
  float engine_power = 10;
  float brake_power = 20;
  MobileControlMode control_mode = MobileControlMode::Buttons;
  Ref<SceneObject> chase_camera;

  // The driver's input, kept until changed; each value is kept within its range.
  void set_input(float throttle, float steer, float brake);
  float throttle() const { return throttle_; }
  float steer() const { return steer_; }
  float brake() const { return brake_; }

  // Speed along the flat forward axis, units/s: negative when reversing.
  float forward_speed() const;
  float speed() const;
  // Sets the forward speed at once (a scenario placing a moving vehicle).
  void set_speed(float speed);

  void fixed_update();

 private:
  float own_speed_ = 0;  // used when the object has no RigidBody
  float throttle_ = 0;
  float steer_ = 0;
  float brake_ = 0;
};

}  // namespace engine
