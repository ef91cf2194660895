#pragma once

#include <ostream>

#include "platform/Timeline.h"

namespace app {

// Writes timeline events as readable lines: time, frame, kind, then the event's fields.
//   2.350  f141  text      object=/Canvas/Title text="Drive to the stop"
class TimelinePrinter {
 public:
  explicit TimelinePrinter(std::ostream& out) : out_(out) {}
  void print(const engine::Timeline::Event& event) const;

 private:
  std::ostream& out_;
};

}  // namespace app
