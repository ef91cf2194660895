#pragma once

#include <vector>

#include "platform/media/LensFlare.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The camera button of a course: cycles through `cameras`, the first of which is the main
// camera, and turns the scene's lens flares ("Flare") toward the camera shown.
class CameraSwitch : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> mainCamera;
  std::vector<engine::Ref<engine::SceneObject>> cameras;

  void start();
  void NextCamera();

 private:
  friend struct engine::Registration<CameraSwitch>;

  int currentCamera = 0;
  std::vector<engine::Ref<engine::LensFlare>> flares;
};
