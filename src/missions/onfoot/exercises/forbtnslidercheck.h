#pragma once

#include "platform/scene/Component.h"

// Hides the movement controls when the scene starts.
class forbtnslidercheck : public engine::Component {
 public:
  void start();
};
