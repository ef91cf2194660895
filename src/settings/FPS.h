#pragma once

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

// A second frame-rate overlay, in the designer's colour at the top left, larger, while the
// stored "ShowFPS" is on.
class FPS : public engine::Component {
 public:
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

  void on_create();
  void update();
  void on_gui();

 private:
  friend struct engine::Registration<FPS>;

  float deltaTime = 0;  // smoothed frame time, seconds
};
