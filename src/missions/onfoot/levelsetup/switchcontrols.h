#pragma once

#include "platform/motion/VehicleController.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The control-mode panel: `controls` opens it; each of the three choices sets the vehicles'
// mobile control mode (1 buttons, 2 tilt, 3 steering wheel) and lets the game run again.
class switchcontrols : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> controlpopup;

  void controls();
  void ChangeControl1();
  void ChangeControl2();
  void ChangeControl3();

 private:
  void Choose(engine::MobileControlMode mode);
};
