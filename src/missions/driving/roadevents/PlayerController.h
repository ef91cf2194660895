#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

// Keeps the start point of a forward probe, offset from where its object starts. Nothing in
// the game reads what the probe would find, so none is cast.
class PlayerController : public engine::Component {
 public:
  glm::vec3 offset{0.0f};
  float MaxRay = 0;

  void start();

 private:
  friend struct engine::Registration<PlayerController>;

  glm::vec3 startP{0.0f};
};
