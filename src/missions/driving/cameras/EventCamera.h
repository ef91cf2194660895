#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The success camera: each frame, for every row of its table whose tested `Target` entry is
// active, it circles that row's centre (+ `Offset`) about the vertical and looks at it. The turn
// is per frame (`RotateSpeed` degrees a frame at time scale 1), not per second.
class EventCamera : public engine::Component {
 public:
  engine::PlacementRef StartPoint;
  std::vector<engine::Ref<engine::SceneObject>> Target;
  glm::vec3 Offset{0.0f};
  float RotateSpeed = 0;

  void start();
  void update();

 private:
  bool shortTargetNoted = false;
};
