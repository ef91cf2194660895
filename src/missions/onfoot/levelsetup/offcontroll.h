#pragma once

#include "platform/scene/Component.h"

// Takes the movement controls away when the scene starts.
class offcontroll : public engine::Component {
 public:
  void start();
};
