#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The in-vehicle camera button: switches between the vehicle controller's chase camera and the
// cameras inside the buses. Every frame each bus's direct children named "inbuscam" follow
// `drvon`.
class changecameraa : public engine::Component {
 public:
  bool drvon = true;  // outside view
  engine::Ref<engine::SceneObject> cam;
  engine::Ref<engine::SceneObject> drvcam;

  void start();
  void update();

  void changemycam();
  void changebool();

 private:
  bool shortListNoted = false;
};
