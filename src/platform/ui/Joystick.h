#pragma once

#include "platform/scene/Component.h"

namespace engine {

// The on-screen stick. Axes run from -1 to 1 and stay where the last drag left them. While
// `domove` is true the stick ignores drags: it is held at rest, axes read 0 and set_axes has
// no effect; raising the flag recentres the stick, so clearing it again finds it at rest.
class Joystick : public Component {
 public:
  float x() const { return x_; }
  float y() const { return y_; }
  // A drag (the runner's joystick input); each axis is kept within -1..1.
  void set_axes(float x, float y);
  void set_x(float x) { set_axes(x, y_); }
  void set_y(float y) { set_axes(x_, y); }

  bool domove() const { return domove_; }
  void set_domove(bool ignore_drags);

  // Back to the rest position: both axes 0.
  void abc();

 private:
  float x_ = 0;
  float y_ = 0;
  bool domove_ = false;
};

}  // namespace engine
