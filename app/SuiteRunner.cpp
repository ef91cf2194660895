/*
 * Runs each scenario in a child process and turns its pipes and exit status into a ScenarioResult.
 * One thread does it all: run_scenarios starts workers up to the job limit, polls their pipes
 * until the nearest deadline, then lets each worker read what came. A worker has three pipes, for
 * output, error output and trace; trace lines fill in the failures and game time as they arrive. A
 * run counts as ended when all three pipes are closed, and only then is its exit status collected.
 * A run still going at its deadline is killed instead.
 */
#include "SuiteRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

#include "Commands.h"

extern char** environ;

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// The run writes its trace to this descriptor; its expectations and end are read from there.
constexpr int kTraceFd = 3;

std::string system_error(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

// One end of a pipe from a worker, and what came through it.
struct Channel {
  int fd = -1;
  std::string data;

  bool open() const { return fd >= 0; }
  // May be called again on a closed channel, since fd is then -1; drain(), close_and_time() and
  // the destructor all rely on this.
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  // Takes what can be read now; closes at the end of the stream.
  void drain() {
    // Needs a non-blocking descriptor, or the read after the last data would hang the whole suite.
    // EAGAIN means nothing more for now, EINTR simply tries again, and another error is treated as
    // the end of the stream.
    std::array<char, 65536> buffer;
    while (fd >= 0) {
      const ssize_t n = ::read(fd, buffer.data(), buffer.size());
      if (n > 0) {
        data.append(buffer.data(), static_cast<std::size_t>(n));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        close();
      } else if (errno == EAGAIN) {
        return;
      }
    }
  }
};

// The lines of the trace the suite needs: failed expectations and steps, and the run's end. The
// trace's lines are written without spaces, so `"ev":"end"` cannot stand inside a string value,
// where its quotes would be escaped; only such lines are parsed.
void read_trace_line(std::string_view line, ScenarioResult& result) {
  const bool expect = line.find(R"("ev":"expect")") != std::string_view::npos;
  const bool step = line.find(R"("ev":"step_failed")") != std::string_view::npos;
  const bool end = line.find(R"("ev":"end")") != std::string_view::npos;
  if (!expect && !step && !end) return;
  // With exceptions turned off, a malformed line, such as the cut-off last line of a killed run,
  // gives a value that is not an object and is skipped.
  const auto json = nlohmann::json::parse(line, nullptr, false);
  if (!json.is_object()) return;
  const std::string ev = json.value("ev", "");
  const auto place = [&json] {
    return json.value("file", "") + ":" + std::to_string(json.value("line", 0)) + ": ";
  };
  if (ev == "end") {
    // Set only by the end event, so a run that broke off has no game time.
    result.game_seconds = json.value("t", 0.0);
  } else if (ev == "expect" && !json.value("held", true)) {
    result.failures.push_back({"expectation", place() + "expected " + json.value("expected", "") +
                                                  ", seen " + json.value("seen", "")});
  } else if (ev == "step_failed") {
    result.failures.push_back(
        {"step", place() + json.value("step", "") + " failed: " + json.value("problem", "")});
  }
}

// Skips leading newlines: "\nbad key\nmore" gives "bad key". Without a later newline the length is
// huge, and substr stops at the end of the text.
std::string first_line(const std::string& text) {
  const auto start = text.find_first_not_of('\n');
  if (start == std::string::npos) return {};
  return text.substr(start, text.find('\n', start) - start);
}

// to_string writes six decimals, so trailing zeros go first and then a bare point: 600 becomes
// "600.000000", "600." and "600 s", while 2.5 becomes "2.5 s".
std::string seconds_text(double seconds) {
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text + " s";
}

// One scenario's run in a process of its own.
class Worker {
 public:
  Worker(const SuiteScenario& scenario, const WorkerSettings& settings)
      : started_(Clock::now()),
        deadline_(started_ + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(settings.timeout))) {
    // Must come before spawn(), which takes the script's path from result_.
    result_.scenario = scenario;
    if (const int error = spawn(settings)) {
      result_.outcome = Outcome::InternalFault;
      result_.error = system_error("cannot start " + settings.program.string(), error);
      done_ = true;
    }
  }
  // Reached with a live process only when run_scenarios is left by an exception; a run that ended
  // has pid_ at -1.
  ~Worker() {
    for (Channel* c : channels()) c->close();
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  bool done() const { return done_; }
  Clock::time_point deadline() const { return deadline_; }
  std::array<Channel*, 3> channels() { return {&out_, &err_, &trace_}; }

  // Reads what its pipes hold; once they are all closed the process is ending, and is reaped.
  void advance() {
    out_.drain();
    err_.drain();
    trace_.drain();
    std::size_t from = 0;
    for (std::size_t nl; (nl = trace_.data.find('\n', from)) != std::string::npos; from = nl + 1) {
      read_trace_line(std::string_view(trace_.data).substr(from, nl - from), result_);
    }
    // Keeps an unfinished last line until the rest of it arrives.
    trace_.data.erase(0, from);
    if (!out_.open() && !err_.open() && !trace_.open()) {
      // The stream is over, so what is left is a last line without its newline.
      read_trace_line(trace_.data, result_);
      int status = 0;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      // The process is reaped and its number may be reused, so the destructor must not signal it.
      pid_ = -1;
      finish(status);
    }
  }

  // Call only while the run is not done: pid_ is -1 afterwards, and kill() with -1 signals every
  // process it may. The output is drained after the kill to keep what the run wrote last. Failures
  // already read from the trace stay in the result.
  void time_out(double timeout) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    out_.drain();
    err_.drain();
    result_.outcome = Outcome::TimedOut;
    result_.error = "timed out after " + seconds_text(timeout) + ", and was stopped";
    result_.game_seconds.reset();
    close_and_time();
  }

  // Moves the result out, so call it once, when done() is true.
  ScenarioResult take() { return std::move(result_); }

 private:
  // Returns 0, or the error that kept the process from starting.
  int spawn(const WorkerSettings& settings) {
    int pipes[3][2];
    for (std::size_t i = 0; i < std::size(pipes); ++i) {
      // Close-on-exec keeps these ends out of workers started later; a write end inherited there
      // would hold back this run's end of stream. The copies made by dup2 below do not carry the
      // flag.
      if (::pipe2(pipes[i], O_CLOEXEC) != 0) {
        const int error = errno;
        for (std::size_t j = 0; j < i; ++j) {
          ::close(pipes[j][0]);
          ::close(pipes[j][1]);
        }
        return error;
      }
    }
    // From here the channels own the read ends, and the destructor closes them even when the start
    // fails.
    out_.fd = pipes[0][0];
    err_.fd = pipes[1][0];
    trace_.fd = pipes[2][0];
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A run that reads its input gets end of file at once instead of taking the suite's own input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipes[0][1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipes[1][1], STDERR_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipes[2][1], kTraceFd);
    const std::string program = settings.program.string();
    const std::string content = settings.content.string();
    const std::string script = result_.scenario.file.string();
    const std::string trace = "/dev/fd/" + std::to_string(kTraceFd);
    const char* argv[] = {"missiontown",  "play",    "--content", content.c_str(), "--script",
                          script.c_str(), "--quiet", "--trace",   trace.c_str(),   nullptr};
    // posix_spawn returns the error number itself rather than setting errno.
    const int error = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr,
                                    const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies; with these left open the pipes would never reach their end,
    // and each run would last until its timeout.
    for (auto& p : pipes) ::close(p[1]);
    if (error != 0) {
      pid_ = -1;
      return error;
    }
    // Set on the read ends only, so the run's own writes still block when a pipe is full.
    for (Channel* c : channels()) ::fcntl(c->fd, F_SETFL, O_NONBLOCK);
    return 0;
  }

  void finish(int status) {
    if (WIFEXITED(status)) {
      const int code = WEXITSTATUS(status);
      switch (code) {
        case kHeld:
          result_.outcome = Outcome::Passed;
          break;
        case kFailed:
          result_.outcome = Outcome::Failed;
          break;
        case kBadInput:
          result_.outcome = Outcome::BadInput;
          break;
        // Covers kInternalFault and exit codes the suite does not know.
        default:
          result_.outcome = Outcome::InternalFault;
      }
      if (code != kHeld && code != kFailed) {
        result_.error = first_line(err_.data);
        if (result_.error.empty()) {
          result_.error = "the run ended with exit code " + std::to_string(code);
        }
      }
    } else {
      // waitpid without options reports only ended processes, so one that did not exit was ended
      // by a signal.
      const int signal = WTERMSIG(status);
      result_.outcome = Outcome::InternalFault;
      result_.error = "the run was ended by signal " + std::to_string(signal) + " (" +
                      ::strsignal(signal) + ")";
    }
    // A failed run reports what failed; should it have reported nothing, its output says why.
    if (result_.outcome == Outcome::Failed && result_.failures.empty()) {
      result_.failures.push_back({"run", out_.data + err_.data});
    }
    close_and_time();
  }

  // Moves the output into the result, so finish() must take its error and failure texts from the
  // channels before calling this.
  void close_and_time() {
    for (Channel* c : channels()) c->close();
    result_.out = std::move(out_.data);
    result_.err = std::move(err_.data);
    result_.wall_seconds = std::chrono::duration<double>(Clock::now() - started_).count();
    done_ = true;
  }

  Clock::time_point started_;
  Clock::time_point deadline_;
  pid_t pid_ = -1;
  Channel out_, err_, trace_;
  ScenarioResult result_;
  bool done_ = false;
};

}  // namespace

int ScenarioResult::exit_code() const {
  switch (outcome) {
    case Outcome::Passed:
      return kHeld;
    case Outcome::Failed:
      return kFailed;
    case Outcome::BadInput:
      return kBadInput;
    case Outcome::InternalFault:
    case Outcome::TimedOut:
      return kInternalFault;
  }
  return kInternalFault;
}

std::vector<ScenarioResult> run_scenarios(
    const std::vector<SuiteScenario>& scenarios, const WorkerSettings& settings,
    const std::function<void(const ScenarioResult&)>& finished) {
  // Sized up front so that each result lands at its scenario's index, whatever order the runs end
  // in.
  std::vector<ScenarioResult> results(scenarios.size());
  std::vector<std::pair<std::size_t, std::unique_ptr<Worker>>> running;
  std::size_t next = 0;
  const auto settle = [&](std::size_t at, Worker& worker) {
    results[at] = worker.take();
    finished(results[at]);
  };
  while (next < scenarios.size() || !running.empty()) {
    while (running.size() < static_cast<std::size_t>(std::max(settings.jobs, 1)) &&
           next < scenarios.size()) {
      auto worker = std::make_unique<Worker>(scenarios[next], settings);
      // A process that could not start is settled here, as it has no pipes to poll, and its slot
      // goes to the next scenario.
      if (worker->done()) {
        settle(next++, *worker);
      } else {
        running.emplace_back(next++, std::move(worker));
      }
    }
    // Every remaining scenario failed to start; polling now would sleep a full minute on no
    // descriptors.
    if (running.empty()) continue;

    std::vector<pollfd> fds;
    Clock::time_point soonest = Clock::time_point::max();
    for (auto& [at, worker] : running) {
      soonest = std::min(soonest, worker->deadline());
      for (Channel* c : worker->channels()) {
        if (c->open()) fds.push_back({c->fd, POLLIN, 0});
      }
    }
    // Rounded up, since 0.4 ms left would otherwise become 0 and the loop would spin until the
    // deadline. A passed deadline gives 0, and a long wait is cut to 60 seconds, after which the
    // loop comes round again.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now());
    const int timeout_ms = static_cast<int>(std::clamp<std::int64_t>(wait.count(), 0, 60'000));
    if (::poll(fds.data(), fds.size(), timeout_ms) < 0 && errno != EINTR) {
      throw std::runtime_error(system_error("cannot wait for the scenarios' runs", errno));
    }

    const auto now = Clock::now();
    for (auto it = running.begin(); it != running.end();) {
      Worker& worker = *it->second;
      // Reads before looking at the deadline, so a run that has already closed its pipes keeps its
      // real outcome. Workers with nothing to read return at once.
      worker.advance();
      if (!worker.done() && now >= worker.deadline()) worker.time_out(settings.timeout);
      if (worker.done()) {
        settle(it->first, worker);
        it = running.erase(it);
      } else {
        ++it;
      }
    }
  }
  return results;
}

}  // namespace app
