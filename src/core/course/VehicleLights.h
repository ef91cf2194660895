#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The driven vehicle's lights: on in night mode ("NightMode"), off otherwise, set when the
// scene starts. The garage shows the vehicle as it is and leaves them alone.
class VehicleLights : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> lights;

  void start();
};
