#pragma once

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace engine {

// A light source; the game dims, tints and switches it, nothing is lit headless.
class Light : public Component {
 public:
  float intensity = 1;
  glm::vec4 color{1.0f};
};

}  // namespace engine
