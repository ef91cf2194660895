#include "platform/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::set_fill_amount(float amount) {
  // max(0, min(NaN, 1)) is 0, so a NaN cannot get through.
  fill_amount_ = std::max(0.0f, std::min(amount, 1.0f));
}

template <>
const Registered Registration<Image>::registered =
    register_component<Image>("Image")
        .property("sprite", &Image::sprite, &Image::set_sprite)
        .property("color", &Image::color, &Image::set_color)
        .property("fillAmount", &Image::fill_amount, &Image::set_fill_amount);

}  // namespace engine
