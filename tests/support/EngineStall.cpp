#include "EngineStall.h"

#include <chrono>
#include <thread>

namespace testing_support {

void EngineStall::Hang() {
  // Asleep rather than spinning, so that a stalled run does not take a core from the others.
  for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}

}  // namespace testing_support

using testing_support::EngineStall;

template <>
const engine::Registered engine::Registration<EngineStall>::registered =
    engine::register_component<EngineStall>("EngineStall").method("Hang", &EngineStall::Hang);
