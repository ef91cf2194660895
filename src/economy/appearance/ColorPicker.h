#pragma once

#include <glm/vec4.hpp>
#include <vector>

#include "platform/scene/Component.h"

// The garage's colour buttons: paint the vehicle on display and keep its colour per vehicle.
class ColorPicker : public engine::Component {
 public:
  std::vector<glm::vec4> Colors;

  void SetColor(int id);
};
