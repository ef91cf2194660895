#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// A character controller that walks its object's NavAgent to `target`, following the target
// as it moves. It waits while the target is unset or the agent is missing, disabled or
// inactive; it runs before the agents of its scene, so a new target is walked the same frame.
class WalkToTarget : public Component {
 public:
  PlacementRef target;

  void update();
};

}  // namespace engine
