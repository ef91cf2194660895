// Feeds arbitrary bytes to the command line as its arguments after the program's name. Each
// byte stands for a word of the command line's own (a command, an option, a value at the edge
// of its range), so that short inputs reach the option values; the escape byte starts an
// argument of any text instead, the bytes up to the next newline. Whatever the command line
// reads must stay within what the commands accept, and a play it reads is played for at most
// a tenth of a second of run time on the shipped content: nothing may crash or hang. The files
// the input names are not touched: a play runs without its script, store, trace and map, and a
// map's or a suite's command line is only read.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Commands.h"
#include "MapPicture.h"
#include "Scenario.h"

namespace {

constexpr std::size_t kMaxArguments = 64;

// New words go at the end, so that the seeds keep their meaning.
constexpr const char* kWords[] = {
    "play",    "check",  "demo",      "--help",   "--content", "--script",  "--scene",
    "--prefs", "--fps",  "--seconds", "--trace",  "--quiet",   "Demo",      "Scene-Mobile 1",
    "nan",     "-nan",   "inf",       "-inf",     "1e400",     "-0",        "0",
    "0.5",     "3600",   "3600.0001", "1000",     "1001",      "0x10",      "1e-320",
    "map",     "--out",  "--at",      "--size",   "--map",     "m.png",     "m.svg",
    "test",    "--jobs", "--shard",   "--filter", "--junit",   "--timeout", "1/2",
    "0/3",     "3/2",    "256",       "257",      "--part",    "--list",    "--list-parts",
    "level6"};

constexpr unsigned char kEscape = 0xff;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"missiontown"};
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::size_t i = 0; i < size && args.size() < kMaxArguments;) {
    if (data[i] != kEscape) {
      args.emplace_back(kWords[data[i++] % std::size(kWords)]);
      continue;
    }
    const std::size_t end = std::min(text.find('\n', i + 1), size);
    args.emplace_back(text.substr(i + 1, end - i - 1));
    i = end + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());

  std::ostringstream out;
  auto line = app::parse_command_line(static_cast<int>(argv.size()), argv.data(), out, out);
  if (const int* code = std::get_if<int>(&line)) {
    if (*code != app::kHeld && *code != app::kBadInput) __builtin_trap();
    return 0;
  }
  auto& command = std::get<app::CommandLine>(line);
  if (command.command == app::CommandLine::Command::Map) {
    const app::MapOptions& map = command.map;
    if (map.at && !(*map.at >= 0 && *map.at <= app::Scenario::kMaxSeconds)) __builtin_trap();
    if (map.size &&
        (*map.size < app::MapLayout::kMinWidth || *map.size > app::MapLayout::kMaxWidth)) {
      __builtin_trap();
    }
    if (!app::map_format(map.out) || (!map.scene && !map.script)) __builtin_trap();
    return 0;
  }
  if (command.command == app::CommandLine::Command::Test) {
    const app::TestOptions& suite = command.test;
    if (suite.jobs && !(*suite.jobs >= 1 && *suite.jobs <= app::TestOptions::kMaxJobs)) {
      __builtin_trap();
    }
    if (suite.shard && !(suite.shard->index >= 1 && suite.shard->index <= suite.shard->count)) {
      __builtin_trap();
    }
    if (!(std::isfinite(suite.timeout) && suite.timeout > 0)) __builtin_trap();
    return 0;
  }
  if (command.command != app::CommandLine::Command::Play) return 0;
  app::PlayOptions& play = command.play;
  if (play.seconds && !(*play.seconds >= 0 && *play.seconds <= app::Scenario::kMaxSeconds)) {
    __builtin_trap();
  }
  if (play.fps && !(*play.fps >= 1 && *play.fps <= app::Scenario::kMaxFps)) __builtin_trap();

  play.content = MT_FUZZ_CONTENT_DIR;
  play.script.reset();
  play.prefs.reset();
  play.trace.reset();
  play.map.reset();
  if (!play.seconds || *play.seconds > 0.1) play.seconds = 0.1;
  if (!play.fps || *play.fps > 30) play.fps = 30;
  app::play(play, out, out);
  return 0;
}
