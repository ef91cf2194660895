#pragma once

#include "platform/motion/VehicleController.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The course vehicle's on-screen driving controls, laid out as the stored "Controll" says when
// the scene starts: 0 the arrow buttons, 1 the steering wheel, 2 neither (the phone's tilt
// steers); any other value counts as 0. Buttons, the wheel and the pedals call Throttle, Steer
// and Brake; input is written only then, or each frame from the tilt.
class CourseControls : public engine::Component {
 public:
  engine::Ref<engine::VehicleController> vehicle;  // unset: the one on this object
  engine::Ref<engine::SceneObject> arrowButtons;
  engine::Ref<engine::SceneObject> steeringWheel;
  float tiltRange = 0.5f;  // sideways tilt, in g, that steers at full lock

  // The vehicle package's mode for a stored layout: the two number them differently.
  static engine::MobileControlMode ModeForLayout(int controll);

  void start();
  void update();

  void Throttle(float value);
  void Steer(float value);
  void Brake(float value);
};
