#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The developer log: trace lines and step errors, kept with their time, readable by tests and
// scenarios and never shown to the player.
class DevLog {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    double time;  // unscaled seconds since start
    std::int64_t frame;
    Level level;
    std::string text;
  };
  using Clock = std::function<std::pair<double, std::int64_t>()>;
  using Sink = std::function<void(const Line&)>;

  void set_clock(Clock clock) { clock_ = std::move(clock); }
  // Also hands every line to `sink` as it is written (a runner's --verbose output).
  void set_sink(Sink sink) { sink_ = std::move(sink); }
  // Lines are kept for tests unless retention is turned off (long headless runs, which read
  // them through the sink).
  void set_retain(bool retain) { retain_ = retain; }

  void info(std::string text) { write(Level::Info, std::move(text)); }
  void warning(std::string text) { write(Level::Warning, std::move(text)); }
  void error(std::string text) { write(Level::Error, std::move(text)); }
  void write(Level level, std::string text);

  const std::vector<Line>& lines() const { return lines_; }
  std::size_t count(std::string_view text) const;
  std::size_t error_count() const;
  void clear() { lines_.clear(); }

 private:
  Clock clock_;
  Sink sink_;
  bool retain_ = true;
  std::vector<Line> lines_;
};

}  // namespace engine
