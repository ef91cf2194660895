#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

// On a vehicle: puts back the colour kept for it ("TruckColor" + `CarID`) when its scene
// starts, on every listed material, as the colour buttons paint it. The materials are shared
// assets, so the colour shows wherever they are drawn for the rest of the run.
class ColorLoader : public engine::Component {
 public:
  std::vector<glm::vec4> Colors;
  std::vector<std::shared_ptr<engine::Material>> mat;
  std::string CarID;

  void start();

  // Every listed material, first to last, takes the colour.
  void Paint(const glm::vec4& color);
};
