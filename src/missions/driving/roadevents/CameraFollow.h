#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// A top-down camera that eases toward a point above its target, keeping its own height.
class CameraFollow : public engine::Component {
 public:
  engine::PlacementRef target;
  float ZOffset = 0;

  void fixed_update();
};
