#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Shows or hides a gameplay scene's traffic and detail objects as the settings panel stored
// them, before those objects start.
class trafficiniffmain : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> traffic1;     // the traffic root
  engine::Ref<engine::SceneObject> trafficcont;  // the traffic controller
  std::vector<engine::Ref<engine::SceneObject>> halftrafic1;
  std::vector<engine::Ref<engine::SceneObject>> halftrafic2;
  engine::Ref<engine::SceneObject> obj1;  // shown with detail on
  engine::Ref<engine::SceneObject> obj2;
  engine::Ref<engine::SceneObject> obj3;  // hidden whether detail is on or off
  engine::Ref<engine::SceneObject> obj4;

  void start();

 private:
  void ApplyTraffic(int density);
};
