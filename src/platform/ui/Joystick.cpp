/*
 * Holds the stick's two axes, clamping what is dragged in and refusing it while domove_ is set.
 */
#include "platform/ui/Joystick.h"

#include <algorithm>

namespace engine {

void Joystick::set_axes(float x, float y) {
  if (domove_) return;
  x_ = std::clamp(x, -1.0f, 1.0f);
  y_ = std::clamp(y, -1.0f, 1.0f);
}

void Joystick::set_domove(bool ignore_drags) {
  domove_ = ignore_drags;
  // Zeroes the fields directly through abc, because set_axes already returns early once the flag
  // is up.
  if (domove_) abc();
}

void Joystick::abc() {
  x_ = 0;
  y_ = 0;
}

template <>
const Registered Registration<Joystick>::registered =
    register_component<Joystick>("Joystick")
        .property("domove", &Joystick::domove, &Joystick::set_domove, State)
        .property("x", &Joystick::x, &Joystick::set_x, State)
        .property("y", &Joystick::y, &Joystick::set_y, State)
        .method("abc", &Joystick::abc);

}  // namespace engine
