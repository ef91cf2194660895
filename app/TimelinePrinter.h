#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/Timeline.h"

namespace app {

// Writes timeline events as readable lines: run time, frame, kind, then the event's fields.
//   2.350  f141    text         object=/Canvas/Title text="Drive to the stop"
// Three things are folded so that the timeline stays readable: a text typed out step by step
// (each step extending the last text of the same object) prints its first step and, once the
// typing pauses, its final one; a text rewritten on every frame (a clock with hundredths)
// prints its first and its last value of such a run of frames; a developer-log warning or error
// prints the first time it is written, and finish() tells how often each one came in all (the
// same error every frame).
class TimelinePrinter {
 public:
  using Fields = engine::EventFields;

  explicit TimelinePrinter(std::ostream& out) : out_(out) {}
  void print(double time, std::int64_t frame, std::string_view kind, const Fields& fields);
  // A part of the run starts: a line of its own, set off from what came before.
  //
  //     9.900  f594    == Level 1: the school run ==  (part level1)
  void heading(double time, std::int64_t frame, std::string_view name, std::string_view title);
  // Writes the typing held back, before anything else is written to the same stream.
  void flush();
  // At the end of the run: flush(), then each log line that came more than once, with its count.
  void finish();

 private:
  struct Line {
    double time = 0;
    std::int64_t frame = 0;
    std::string kind;
    Fields fields;
  };
  void write(const Line& line, std::string_view suffix = {});
  void write_head(double time, std::int64_t frame);
  enum class Fold { None, Typing, EveryFrame };
  // How `next` continues `previous`, if it does.
  static Fold folds(const Line& previous, const Line& next);

  struct Repeated {
    Line last;
    int count = 0;
  };

  std::ostream& out_;
  std::optional<Line> last_;  // the last line written or held
  Fold fold_ = Fold::None;    // what the lines folded into the last one since it was written are
  int folded_ = 0;            // and how many
  bool wrote_ = false;        // any line yet
  std::map<std::string, Repeated> log_lines_;  // by kind and text
  std::vector<std::string> log_order_;         // first appearance order
};

}  // namespace app
