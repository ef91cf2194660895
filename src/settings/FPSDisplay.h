#pragma once

#include "platform/scene/Component.h"

// The frame-rate overlay: frame time and rate in black, centred at the top of the screen,
// while the stored "ShowFPS" is on.
class FPSDisplay : public engine::Component {
 public:
  void on_create();
  void update();
  void on_gui();

 private:
  friend struct engine::Registration<FPSDisplay>;

  float deltaTime = 0;  // smoothed frame time, seconds
};
