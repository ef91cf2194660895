#pragma once

#include <cstdint>

#include "platform/scene/Component.h"

// Turns its object about y at `speed` degrees a second.
class rotate : public engine::Component {
 public:
  std::int32_t speed = 0;

  void update();
};
