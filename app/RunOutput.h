#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "Scenario.h"
#include "TimelinePrinter.h"
#include "platform/scene/DevLog.h"
#include "platform/scene/Timeline.h"

namespace app {

// Where the record of a run goes: a readable timeline (or, quiet, only failures, warnings and
// the summary) and, when asked for, every event as JSON Lines:
//   {"t": 2.0, "frame": 120, "ev": "text", "object": "/Canvas/Title", "text": "Go"}
class RunOutput {
 public:
  RunOutput(std::ostream& out, bool quiet, std::ostream* trace = nullptr);

  // Prints no timeline until the part `name` starts (failures and warnings still print).
  void hold_timeline_until(std::string name);
  // A part of the run starts: a heading on the timeline.
  void part_started(double t, std::int64_t frame, const Part& part);

  void event(double t, const engine::Timeline::Event& event);
  void log_line(double t, const engine::DevLog::Line& line);
  // A remark of the runner on the timeline (a press that did nothing).
  void note(double t, std::int64_t frame, const std::string& text);
  // Something about the run itself (steps never reached, a scene that could not load).
  void warning(double t, std::int64_t frame, const std::string& text);
  void step_failed(double t, std::int64_t frame, const std::string& file, const Step& step,
                   const std::string& problem);
  void expectation(double t, std::int64_t frame, const std::string& file, const Step& step,
                   const Observation& observation);
  // The run's last frame has run.
  void finished(double t, std::int64_t frame);
  void summary(double t, std::int64_t frame, int passed, int failed);

 private:
  std::ostream& out_;
  bool timeline() const { return !quiet_ && !held_until_; }

  bool quiet_;
  std::optional<std::string> held_until_;
  std::ostream* trace_;
  TimelinePrinter printer_;
};

}  // namespace app
