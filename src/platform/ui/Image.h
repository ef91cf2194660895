#pragma once

#include <glm/vec4.hpp>
#include <memory>

#include "platform/scene/Component.h"

namespace engine {

struct Sprite;

// A picture of the UI: a sprite tinted by a colour, drawn up to `fill_amount` (a radial or bar
// fill; 1 draws it whole).
class Image : public Component {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void set_sprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  glm::vec4 color() const { return color_; }
  void set_color(glm::vec4 color) { color_ = color; }
  float fill_amount() const { return fill_amount_; }
  // Kept within 0..1; a value that is not a number reads as 0.
  void set_fill_amount(float amount);

 private:
  std::shared_ptr<Sprite> sprite_;
  glm::vec4 color_{1, 1, 1, 1};
  float fill_amount_ = 1;
};

}  // namespace engine
