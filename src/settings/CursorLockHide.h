#pragma once

#include "platform/scene/Component.h"

// Hides the cursor when its scene starts and keeps it locked.
class CursorLockHide : public engine::Component {
 public:
  void start();
  void update();
};
