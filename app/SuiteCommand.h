#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Shards.h"
#include "SuiteRunner.h"

namespace app {

// What `missiontown test` was asked.
struct TestOptions {
  static constexpr double kDefaultTimeout = 600;
  // Each run at a time holds three pipes open, within the usual limit of 1024 descriptors.
  static constexpr int kMaxJobs = 256;

  std::optional<std::filesystem::path> content;
  std::vector<std::filesystem::path> paths;  // files and folders; none: the content's scenarios/
  std::optional<int> jobs;  // default: the cores this process may use, at most kMaxJobs
  std::optional<Shard> shard;
  std::optional<std::string> filter;  // a glob on the scenarios' names
  std::optional<std::filesystem::path> junit;
  double timeout = kDefaultTimeout;
  // The program each scenario runs in: this one, unless a test runs the suite.
  std::filesystem::path program = "/proc/self/exe";
  // A progress line updated in place instead of a line per scenario, for a terminal.
  bool progress = false;
};

// The scenarios of the suite, by name. With no paths, every .yaml file under `content`'s
// scenarios/ folder, named from the content directory ("scenarios/demo.yaml"); else the files
// given and the .yaml files under the folders given, named from the current directory (or by
// their absolute path when outside it). Folders are searched to any depth. Throws BadInput for
// a path that does not exist or a folder that cannot be read.
std::vector<SuiteScenario> collect_scenarios(const std::filesystem::path& content,
                                             const std::vector<std::filesystem::path>& paths);

// The cores this process may run on.
int available_cores();

// Runs the suite on the content directory given: a line per scenario (or the progress line),
// then what each failed run printed, then "N passed, N failed". Returns the worst exit code of
// the runs. Throws BadInput for a mistake found before any run.
int run_test_suite(const TestOptions& options, const std::filesystem::path& content,
                   std::ostream& out);

}  // namespace app
