#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class LightShaft;

// Hands the scene's light shafts a placement to measure their distance to. A shaft follows the
// main camera by itself every frame while there is one, so SetTarget lasts only without it.
class LightManager : public engine::Component {
 public:
  engine::PlacementRef target;  // the object named "Main Camera" once the scene starts
  std::vector<engine::Ref<LightShaft>> lighShaft;

  void start();
  void SetTarget(engine::PlacementRef val);
};
