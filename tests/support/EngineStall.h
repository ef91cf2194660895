#pragma once

#include "platform/scene/Component.h"

namespace testing_support {

// Stands for a game component that never returns: `Hang` keeps the engine's one thread for
// good, as an endless loop in a step would, for the suite's timeout to stop.
class EngineStall : public engine::Component {
 public:
  void Hang();
};

}  // namespace testing_support
