#pragma once

#include "platform/scene/Component.h"

// Beside a camera's bloom effect: switches it as the settings say when its scene starts.
class EffectLoader : public engine::Component {
 public:
  void start();
};
