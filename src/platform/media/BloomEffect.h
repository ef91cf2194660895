#pragma once

#include "platform/scene/Component.h"

namespace engine {

// The bloom image effect of a camera; the game only switches it on and off (enabled). Nothing
// is drawn headless.
class BloomEffect : public Component {
 public:
  float intensity = 1;
};

}  // namespace engine
