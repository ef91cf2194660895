#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// A lift: when the scene starts its top stop `uppos` is placed at (-12, -12.28, 8), and each
// frame the lift rises toward it at 2 units a second.
class elevator : public engine::Component {
 public:
  engine::PlacementRef uppos;
  engine::PlacementRef downpos;  // not read

  void start();
  void update();
};
