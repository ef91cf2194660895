#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace engine {

// The screen rectangle of a UI object, in screen units: its centre relative to its anchor
// (`x`, `y`) and its size (`width`, `height`). Kept as four floats because fields have no
// two-component vector kind; scene files write the same four names. It is independent of the
// object's Transform.
class RectTransform : public Component {
 public:
  float x = 0;
  float y = 0;
  float width = 100;
  float height = 100;

  glm::vec2 anchored_position() const { return {x, y}; }
  void set_anchored_position(glm::vec2 position);
  glm::vec2 size() const { return {width, height}; }
  void set_size(glm::vec2 size);

  // Corners of the rectangle, relative to the anchor.
  glm::vec2 min() const { return anchored_position() - size() * 0.5f; }
  glm::vec2 max() const { return anchored_position() + size() * 0.5f; }
};

}  // namespace engine
