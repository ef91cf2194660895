#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Hides a level's extra camera when its scene starts.
class cameraefectlvl1 : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> cam;

  void start();
};
