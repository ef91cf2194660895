#pragma once

#include "platform/media/Light.h"
#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

// Lightning: a double flash of `rLight` every cycle, dark for `maxTime`, then on, off, on, off
// for `minTime` each.
class RainLights : public engine::Component {
 public:
  float minTime = 0;
  float maxTime = 0;
  engine::Ref<engine::Light> rLight;
  float maxIntensity = 1;

  void start();

 private:
  engine::Sequence Flash();
};
