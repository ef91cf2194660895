/*
 * Unpacks vectors into the four registered floats, from which the header computes the corners: x
 * 10 with width 4 spans 8 to 12.
 */
#include "platform/ui/RectTransform.h"

namespace engine {

void RectTransform::set_anchored_position(glm::vec2 position) {
  x = position.x;
  y = position.y;
}

void RectTransform::set_size(glm::vec2 size) {
  width = size.x;
  height = size.y;
}

template <>
const Registered Registration<RectTransform>::registered =
    register_component<RectTransform>("RectTransform")
        .field("x", &RectTransform::x)
        .field("y", &RectTransform::y)
        .field("width", &RectTransform::width)
        .field("height", &RectTransform::height);

}  // namespace engine
