#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The choice of the course vehicles' driving controls: 0 arrow buttons, 1 steering wheel,
// 2 tilt. Their input set-up reads it when its scene starts.
class ControllSelection : public engine::Component {
 public:
  void SelectControl(int id);
  // Closes the layout panel.
  void SetFalse(engine::Ref<engine::SceneObject> target);
};
