#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Timeline.h"

namespace app {

// Writes timeline events as readable lines: run time, frame, kind, then the event's fields.
//   2.350  f141    text         object=/Canvas/Title text="Drive to the stop"
class TimelinePrinter {
 public:
  using Fields = std::vector<std::pair<std::string, engine::Value>>;

  explicit TimelinePrinter(std::ostream& out) : out_(out) {}
  void print(double time, std::int64_t frame, std::string_view kind, const Fields& fields) const;

 private:
  std::ostream& out_;
};

}  // namespace app
