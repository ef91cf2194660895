#pragma once

#include "platform/scene/Component.h"

// Keeps the movement controls away: hides them when the scene starts and again every frame.
class controloff : public engine::Component {
 public:
  void start();
  void update();
};
