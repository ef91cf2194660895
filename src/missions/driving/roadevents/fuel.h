#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Slider.h"

// A fuel gauge on a slider, set by buttons of the scene.
class fuel : public engine::Component {
 public:
  engine::Ref<engine::Slider> healthbar;

  void SetMaxHealth(int health);
  void sethealth(int health);
};
