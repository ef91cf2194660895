#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Publishes the point the boarding characters walk to, usually at the bus door.
class settargetforruntime : public engine::Component {
 public:
  // The one whose scene started last.
  static engine::Shared<settargetforruntime> instance;

  engine::PlacementRef targget;

  void start();
};
