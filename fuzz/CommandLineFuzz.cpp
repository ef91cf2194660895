// Feeds arbitrary bytes to the command line, one argument per line after the program's name.
// Whatever it reads must stay within what the commands accept, and a play it reads is played
// for at most half a second of run time on the shipped content: nothing may crash or hang. The
// files the input names are not touched: a play runs without its script, store and trace.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Commands.h"
#include "Scenario.h"

namespace {
constexpr std::size_t kMaxArguments = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"missiontown"};
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty() && args.size() < kMaxArguments) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    args.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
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
  if (!play.seconds || *play.seconds > 0.5) play.seconds = 0.5;
  if (!play.fps || *play.fps > 30) play.fps = 30;
  app::play(play, out, out);
  return 0;
}
