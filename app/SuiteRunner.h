#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A scenario file of a suite: `name` is its path relative to the suite's root, the same on
// every machine (shards, filters, reports); `file` is where to read it from here.
struct SuiteScenario {
  std::string name;
  std::filesystem::path file;
};

// How one scenario's run ended.
enum class Outcome { Passed, Failed, BadInput, InternalFault, TimedOut };

struct ScenarioResult {
  // An expectation that did not hold, or a step that could not be carried out.
  struct Failure {
    std::string type;     // "expectation" or "step"
    std::string message;  // as the run prints it: FILE:LINE: expected ..., seen ...
  };

  SuiteScenario scenario;
  Outcome outcome = Outcome::InternalFault;
  std::optional<double> game_seconds;  // run time played, when the run got to its end
  double wall_seconds = 0;
  std::vector<Failure> failures;
  // Why a run that neither passed nor failed ended: its first error line, the timeout, ...
  std::string error;
  std::string out, err;  // the run's own output and error output, whole

  // The exit code a run with this outcome gives; a timed-out one counts as an internal fault.
  int exit_code() const;
};

// Where and how the scenarios run: each in a process of its own, as `program play --content
// CONTENT --script FILE --quiet`, at most `jobs` at a time, since the engine keeps state for the
// whole process. A run that takes longer than `timeout` seconds is killed.
struct WorkerSettings {
  std::filesystem::path program;
  std::filesystem::path content;
  int jobs = 1;
  double timeout = 0;
};

// Runs every scenario and returns their results in the order given; `finished` hears of each
// as it ends, in the order they end.
std::vector<ScenarioResult> run_scenarios(
    const std::vector<SuiteScenario>& scenarios, const WorkerSettings& settings,
    const std::function<void(const ScenarioResult&)>& finished);

}  // namespace app
