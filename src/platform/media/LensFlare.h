#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// A lens flare that keeps its object turned toward `cam`, the placement of the camera that
// sees it; without one it stays as it is.
class LensFlare : public Component {
 public:
  PlacementRef cam;
  float brightness = 1;

  // After the per-frame steps, so that it faces where the camera ended up this frame.
  void late_update();
};

}  // namespace engine
