#include "SuiteCommand.h"

#include <fnmatch.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "Commands.h"
#include "JUnitReport.h"
#include "Scenario.h"

namespace app {

namespace fs = std::filesystem;

namespace {

// The name of `file` from `root`, or its absolute path when it lies outside.
std::string name_within(const fs::path& file, const fs::path& root) {
  const fs::path whole = fs::absolute(file).lexically_normal();
  const fs::path relative = whole.lexically_relative(root);
  if (relative.empty() || *relative.begin() == "..") return whole.generic_string();
  return relative.generic_string();
}

void add_folder(const fs::path& folder, const fs::path& root, std::vector<SuiteScenario>& out) {
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    const fs::path& path = it->path();
    std::error_code type_ec;
    // An entry that cannot be looked at goes to its run, which reports it as bad input.
    if (path.extension() != ".yaml" || it->is_directory(type_ec)) continue;
    out.push_back({name_within(path, root), path});
  }
  if (ec) throw BadInput("cannot read the folder " + folder.string() + ": " + ec.message());
}

std::string milliseconds(double seconds) {
  return std::to_string(static_cast<long long>(seconds * 1000 + 0.5)) + " ms";
}

std::string game_seconds(const ScenarioResult& r) {
  if (!r.game_seconds) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", *r.game_seconds);
  return text;
}

// What a scenario's line says of it: "passed", "failed" or "error", its name, then the run time
// played and the wall time, or for an error what kind it is.
std::string result_line(const ScenarioResult& r) {
  switch (r.outcome) {
    case Outcome::Passed:
    case Outcome::Failed:
      return (r.outcome == Outcome::Passed ? "passed  " : "failed  ") + r.scenario.name + "  " +
             game_seconds(r) + " in " + milliseconds(r.wall_seconds);
    case Outcome::BadInput:
      return "error   " + r.scenario.name + "  bad input, " + milliseconds(r.wall_seconds);
    case Outcome::InternalFault:
      return "error   " + r.scenario.name + "  internal fault, " + milliseconds(r.wall_seconds);
    case Outcome::TimedOut:
      return "error   " + r.scenario.name + "  " + r.error;
  }
  return {};
}

// Each line of the text, indented under its scenario.
void print_indented(std::ostream& out, const std::string& text) {
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t nl = std::min(text.find('\n', from), text.size());
    out << "  " << std::string_view(text).substr(from, nl - from) << '\n';
    from = nl + 1;
  }
}

// The list of scenarios as they end, or on a terminal one line rewritten in place.
class Progress {
 public:
  Progress(std::ostream& out, bool in_place, std::size_t total)
      : out_(out), in_place_(in_place), total_(total) {
    winsize size{};
    if (in_place_ && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) {
      width_ = size.ws_col;
    }
  }

  void finished(const ScenarioResult& r) {
    ++done_;
    ++(r.outcome == Outcome::Passed ? passed_ : failed_);
    if (!in_place_) {
      out_ << result_line(r) << '\n' << std::flush;
      return;
    }
    std::string line = "[" + std::to_string(done_) + "/" + std::to_string(total_) + "] " +
                       std::to_string(passed_) + " passed, " + std::to_string(failed_) +
                       " failed  " + r.scenario.name;
    // A line longer than the terminal would wrap, and the next one would not replace it.
    if (line.size() >= width_) line.resize(width_ - 1);
    out_ << "\r\x1b[K" << line << std::flush;
  }

  void end() {
    if (in_place_ && done_ > 0) out_ << "\r\x1b[K" << std::flush;
  }

 private:
  std::ostream& out_;
  bool in_place_;
  std::size_t total_;
  std::size_t width_ = 80;
  std::size_t done_ = 0, passed_ = 0, failed_ = 0;
};

}  // namespace

std::vector<SuiteScenario> collect_scenarios(const fs::path& content,
                                             const std::vector<fs::path>& paths) {
  std::vector<SuiteScenario> scenarios;
  if (paths.empty()) {
    const fs::path folder = (content / "scenarios").lexically_normal();
    std::error_code ec;
    if (fs::exists(folder, ec))
      add_folder(folder, fs::absolute(content).lexically_normal(), scenarios);
  }
  const fs::path here = fs::current_path();
  for (const fs::path& path : paths) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
      throw BadInput("no scenario file or folder " + path.string());
    }
    if (ec) throw BadInput("cannot read " + path.string() + ": " + ec.message());
    if (fs::is_directory(status)) {
      add_folder(path, here, scenarios);
    } else {
      scenarios.push_back({name_within(path, here), path});
    }
  }
  // A file given twice, alone and in its folder, runs once.
  std::sort(scenarios.begin(), scenarios.end(),
            [](const SuiteScenario& a, const SuiteScenario& b) { return a.name < b.name; });
  scenarios.erase(
      std::unique(scenarios.begin(), scenarios.end(),
                  [](const SuiteScenario& a, const SuiteScenario& b) { return a.name == b.name; }),
      scenarios.end());
  return scenarios;
}

int available_cores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int run_test_suite(const TestOptions& options, const fs::path& content, std::ostream& out) {
  std::vector<SuiteScenario> scenarios = collect_scenarios(content, options.paths);
  std::erase_if(scenarios, [&options](const SuiteScenario& s) {
    return (options.filter && ::fnmatch(options.filter->c_str(), s.name.c_str(), 0) != 0) ||
           (options.shard && !options.shard->holds(s.name));
  });
  // The report's file is opened first, so that a run that cannot write it stops before it starts.
  std::ofstream junit;
  if (options.junit) {
    junit.open(*options.junit, std::ios::binary | std::ios::trunc);
    if (!junit) throw BadInput("cannot write the JUnit report " + options.junit->string());
  }

  const WorkerSettings settings{
      options.program, content,
      options.jobs.value_or(std::min(available_cores(), TestOptions::kMaxJobs)), options.timeout};
  Progress progress(out, options.progress, scenarios.size());
  const auto started = std::chrono::steady_clock::now();
  const std::vector<ScenarioResult> results = run_scenarios(
      scenarios, settings, [&progress](const ScenarioResult& r) { progress.finished(r); });
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  progress.end();

  int worst = kHeld;
  std::size_t passed = 0;
  for (const ScenarioResult& r : results) {
    worst = std::max(worst, r.exit_code());
    if (r.outcome == Outcome::Passed) {
      ++passed;
      continue;
    }
    out << '\n' << result_line(r) << '\n';
    // A run ended by a signal, or that wrote no error, has its reason only here.
    if (r.outcome != Outcome::TimedOut && r.err.find(r.error) == std::string::npos) {
      print_indented(out, r.error);
    }
    print_indented(out, r.out);
    print_indented(out, r.err);
  }
  if (passed < results.size()) out << '\n';
  out << passed << " passed, " << results.size() - passed << " failed\n";

  if (options.junit) {
    write_junit(junit, results, wall);
    junit.flush();
    if (!junit) throw BadInput("cannot write the JUnit report " + options.junit->string());
  }
  return worst;
}

}  // namespace app
