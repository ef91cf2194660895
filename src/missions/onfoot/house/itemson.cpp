/*
 * Loops a timed sequence that is started on enable and stopped through its saved handle on
 * disable.
 */
#include "missions/onfoot/house/itemson.h"

namespace {

constexpr double kShowEverySeconds = 1.5;

}  // namespace

void itemson::on_enable() { keeping = start_sequence(KeepShown()); }

void itemson::on_disable() { keeping.stop(); }

engine::Sequence itemson::KeepShown() {
  // The loop has no exit of its own.
  for (;;) {
    co_await engine::wait_seconds(kShowEverySeconds);
    myitm->set_active(true);
  }
}

template <>
const engine::Registered engine::Registration<itemson>::registered =
    engine::register_component<itemson>("itemson").field("myitm", &itemson::myitm);
