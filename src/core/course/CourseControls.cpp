/*
 * Turns on-screen controls or phone tilt into the vehicle's throttle, steering and brake input.
 * start reads the stored layout once, sets the control mode and shows the matching widgets; after
 * that the widgets call the three setters, and update calls Steer itself while the vehicle is in
 * tilt mode.
 */
#include "core/course/CourseControls.h"

#include <algorithm>

#include "platform/motion/MobileControls.h"
#include "platform/scene/Engine.h"
#include "platform/services/Input.h"
#include "progression/PrefKeys.h"

engine::MobileControlMode CourseControls::ModeForLayout(int controll) {
  switch (controll) {
    case 1:
      return engine::MobileControlMode::SteeringWheel;
    case 2:
      return engine::MobileControlMode::Tilt;
    default:
      return engine::MobileControlMode::Buttons;
  }
}

void CourseControls::start() {
  if (!vehicle) vehicle = object().get_component<engine::VehicleController>();
  const engine::MobileControlMode mode = ModeForLayout(pref::get(pref::kControll));
  engine().service<engine::MobileControls>().set_mode(mode);
  // In tilt mode both comparisons are false, so neither widget is shown.
  arrowButtons->set_active(mode == engine::MobileControlMode::Buttons);
  steeringWheel->set_active(mode == engine::MobileControlMode::SteeringWheel);
}

void CourseControls::update() {
  // Without this return the tilt would overwrite the steering from the buttons or the wheel on
  // each frame.
  if (vehicle->control_mode != engine::MobileControlMode::Tilt) return;
  const float sideways = engine().service<engine::Input>().acceleration().x;
  // A range of zero or less would divide by zero or reverse the steering, so 1 is used instead.
  // With a range of 0.5, a tilt of 0.25 steers at 0.5 and a tilt of 0.8 is held at 1.
  const float range = tiltRange > 0 ? tiltRange : 1.0f;
  Steer(std::clamp(sideways / range, -1.0f, 1.0f));
}

// set_input takes all three values together, so each setter passes the other two back as they are;
// otherwise pressing the throttle would reset the steering.
void CourseControls::Throttle(float value) {
  vehicle->set_input(value, vehicle->steer(), vehicle->brake());
}

void CourseControls::Steer(float value) {
  vehicle->set_input(vehicle->throttle(), value, vehicle->brake());
}

void CourseControls::Brake(float value) {
  vehicle->set_input(vehicle->throttle(), vehicle->steer(), value);
}

template <>
const engine::Registered engine::Registration<CourseControls>::registered =
    engine::register_component<CourseControls>("CourseControls")
        .field("vehicle", &CourseControls::vehicle)
        .field("arrowButtons", &CourseControls::arrowButtons)
        .field("steeringWheel", &CourseControls::steeringWheel)
        .field("tiltRange", &CourseControls::tiltRange)
        .method("Throttle", &CourseControls::Throttle)
        .method("Steer", &CourseControls::Steer)
        .method("Brake", &CourseControls::Brake);
