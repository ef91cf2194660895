#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Shows, when the scene starts, the help of the vehicles' mobile control mode: `btncontrol`
// for the buttons, `tiltcont` for tilting, `staering` for the steering wheel.
class controlinstructions : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> btncontrol;
  engine::Ref<engine::SceneObject> staering;
  engine::Ref<engine::SceneObject> tiltcont;

  void start();
};
