#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Timeline.h"

namespace app {

// Writes timeline events as readable lines: run time, frame, kind, then the event's fields.
//   2.350  f141    text         object=/Canvas/Title text="Drive to the stop"
// A text typed out step by step (each step extending the last text of the same object) prints
// its first step and, once the typing pauses, its final one with the number of steps between.
class TimelinePrinter {
 public:
  using Fields = std::vector<std::pair<std::string, engine::Value>>;

  explicit TimelinePrinter(std::ostream& out) : out_(out) {}
  void print(double time, std::int64_t frame, std::string_view kind, const Fields& fields);
  // Writes the typing held back, before anything else is written to the same stream.
  void flush();

 private:
  struct Held {
    double time;
    std::int64_t frame;
    Fields fields;
    int steps;
  };
  void write(double time, std::int64_t frame, std::string_view kind, const Fields& fields,
             std::string_view suffix = {}) const;

  std::ostream& out_;
  std::optional<Held> held_;
  std::string typing_object_;  // the object and text of the last "text" line, for typing
  std::string typing_text_;
};

}  // namespace app
