#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Holds the burst-tyre scene's vehicle in its fixed tilted pose.
class tyrebrust : public engine::Component {
 public:
  engine::PlacementRef car;

  void start();
};
