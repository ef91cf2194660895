#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

#include "SuiteCommand.h"

namespace CLI {
class App;
class Validator;
}  // namespace CLI

namespace app {

// What `missiontown play` was asked; values left out come from the scenario or its defaults.
struct PlayOptions {
  std::optional<std::filesystem::path> content;
  std::optional<std::filesystem::path> script;
  std::optional<std::string> scene;
  std::optional<std::filesystem::path> prefs;
  std::optional<int> fps;
  std::optional<double> seconds;
  std::optional<std::filesystem::path> trace;
  bool quiet = false;
  // Steps that would come after the end of the run are left out without a warning (a map
  // of the run at a moment).
  bool drop_later_steps = false;
  // The scene from above at the end of the run, and the picture's width in pixels.
  std::optional<std::filesystem::path> map;
  std::optional<int> map_width;
  // Play only up to the end of this part of the scenario, printing the timeline from its start.
  std::optional<std::string> part;
  // Print the scenario's parts instead of playing it.
  bool list_parts = false;
};

// What `missiontown demo` was asked: all of the demonstration, one part of it, or its parts.
struct DemoOptions {
  std::optional<std::string> part;
  bool list = false;
  bool quiet = false;
  std::optional<std::filesystem::path> trace;
};

// What `missiontown map` was asked: a scene as it opens, or a scenario run up to `at` seconds
// (default: its end), drawn from above into `out`.
struct MapOptions {
  std::optional<std::filesystem::path> content;
  std::optional<std::filesystem::path> script;
  std::optional<std::string> scene;
  std::optional<double> at;
  std::filesystem::path out;
  std::optional<int> size;  // pixels across
};

// The exit codes of every command.
enum ExitCode { kHeld = 0, kFailed = 1, kBadInput = 2, kInternalFault = 3 };

// The content directory to use: `given`, else ./content when it has a scenes/ folder, else the
// content shipped with the source.
std::filesystem::path content_directory(const std::optional<std::filesystem::path>& given);

// The --content option of a command: `what` the directory is for, then where it is by default.
void add_content_option(CLI::App& command, std::optional<std::filesystem::path>& content,
                        const std::string& what);

// Refuses "nan" and the infinities, which CLI11 reads as numbers, for options of seconds.
const CLI::Validator& finite_number();

// Each command reports to `out`, and bad input or a fault to `err`; each returns its exit code.
int play(const PlayOptions& options, std::ostream& out, std::ostream& err);
int check(const std::optional<std::filesystem::path>& content, std::ostream& out,
          std::ostream& err);
// Runs scenario files as a suite, each in a process of its own.
int test(const TestOptions& options, std::ostream& out, std::ostream& err);

// A command line that names a command to run.
struct CommandLine {
  enum class Command { Play, Check, Demo, Test, Map };
  Command command = Command::Play;
  PlayOptions play;                              // play
  DemoOptions demo;                              // demo
  std::optional<std::filesystem::path> content;  // check
  TestOptions test;
  MapOptions map;  // map
};

// Reads a command line. Help, and a command line that is wrong, are written to `out` or `err`
// and give the exit code instead of a command.
std::variant<CommandLine, int> parse_command_line(int argc, const char* const* argv,
                                                  std::ostream& out, std::ostream& err);
int run_command(const CommandLine& line, std::ostream& out, std::ostream& err);

// The whole command line, for main().
int run_command_line(int argc, char** argv);

}  // namespace app
