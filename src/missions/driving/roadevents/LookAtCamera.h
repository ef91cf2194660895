#pragma once

#include "platform/media/Camera.h"
#include "platform/scene/Component.h"

// Turns its object to face a camera: once when the scene starts, or every frame.
class LookAtCamera : public engine::Component {
 public:
  engine::Ref<engine::Camera> lookAtCamera;
  bool lookOnlyOnAwake = false;

  void start();
  void update();

 private:
  void LookCam();
};
