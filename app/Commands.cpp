/*
 * Reads the command line and carries out its commands, giving an exit code for every outcome it
 * handles. parse_command_line binds the options to the fields of one CommandLine and marks the
 * chosen command; run_command then dispatches on that mark. The play, check and test commands do
 * their work inside guarded, so code below them reports bad input by throwing. Streams are passed
 * in throughout, and only run_command_line ties them to the process's own output.
 */
#include "Commands.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>

#include "DemoCommand.h"
#include "LevelWarnings.h"
#include "MapCommand.h"
#include "MapPicture.h"
#include "RunOutput.h"
#include "Scenario.h"
#include "ScenarioParts.h"
#include "ScenarioRunner.h"
#include "platform/content/ContentDirectory.h"
#include "platform/scene/Engine.h"
#include "platform/store/SqlitePreferenceStore.h"

#ifndef MT_SHIPPED_CONTENT_DIR
#error "MT_SHIPPED_CONTENT_DIR names the content directory of the source tree"
#endif

namespace app {

namespace fs = std::filesystem;

namespace {

// In seconds. It applies only to a play without a script, and --seconds still replaces it.
constexpr double kDefaultSeconds = 10;

// Runs a command, turning what it throws into the exit code for it.
template <class F>
int guarded(std::ostream& err, F&& command) {
  // Handlers are tried in order, so the general one must stay last. The first three fall through
  // to the bad input code at the end; any other standard exception counts as an internal fault.
  try {
    return command();
  } catch (const engine::LoadError& e) {
    err << e.what() << '\n';
  } catch (const BadInput& e) {
    err << "missiontown: " << e.what() << '\n';
  } catch (const engine::PreferenceStoreError& e) {
    err << "missiontown: the preference store cannot be used: " << e.what() << '\n';
  } catch (const std::exception& e) {
    err << "missiontown: internal fault: " << e.what() << '\n';
    return kInternalFault;
  }
  return kBadInput;
}

// Adds a plain "s" for every number but 1: "0 scenes", "1 scene", "2 scenes". It suits only nouns
// with that plural.
std::string counted(std::size_t n, const std::string& thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

fs::path checked_content(const std::optional<fs::path>& given) {
  fs::path dir = content_directory(given);
  // Asked first, so that a directory that cannot be read is reported with its own reason and not
  // as one that lacks scenes/.
  if (const auto why = engine::ContentDirectory::unreadable(dir)) throw BadInput(*why);
  // With an error code the test below does not throw. A file system error then counts as a missing
  // folder, which is bad input, where an exception would end as an internal fault.
  std::error_code ec;
  if (!fs::is_directory(dir / "scenes", ec)) {
    throw BadInput(dir.string() + " is not a content directory: it has no scenes/ folder");
  }
  return dir;
}

// Builds the exception without throwing it, for the two places in play that can find the trace
// unwritable: at its opening and after the last write.
BadInput unwritable_trace(const fs::path& file) {
  return BadInput("cannot write the trace file " + file.string());
}

Scenario read_scenario(const PlayOptions& options) {
  if (options.script) return Scenario::read_file(*options.script, options.script->string());
  // A run without a script: the scene alone, for a fixed time.
  Scenario scenario = Scenario::parse(std::make_shared<engine::YamlDocument>(
      engine::YamlDocument::parse("{}", "the command line")));
  scenario.run = kDefaultSeconds;
  return scenario;
}

}  // namespace

const CLI::Validator& finite_number() {
  // CLI11 reads "nan" as a number, which every range check lets through.
  static const CLI::Validator finite(
      [](std::string& text) -> std::string {
        double value = 0;
        // Text that is not a number at all passes here, since the conversion fails; CLI11 reports
        // it when it reads the option. "inf" converts and is refused.
        if (CLI::detail::lexical_cast(text, value) && !std::isfinite(value)) {
          return "Value " + text + " is not a finite number";
        }
        // An empty string is how a CLI11 validator says that the value is accepted.
        return {};
      },
      "FINITE");
  return finite;
}

// The option writes into `content` when the command line is parsed, so that variable must live
// until then.
void add_content_option(CLI::App& command, std::optional<fs::path>& content,
                        const std::string& what) {
  command
      .add_option("--content", content,
                  what +
                      ". Default: ./content when it has a scenes/ folder, else the content "
                      "shipped with the source")
      ->type_name("DIR");
}

// Only chooses a directory; whether it can be used is tested by checked_content. The second choice
// is a relative path and so depends on the current directory.
fs::path content_directory(const std::optional<fs::path>& given) {
  if (given) return *given;
  std::error_code ec;
  if (fs::is_directory(fs::path("content") / "scenes", ec)) return "content";
  return MT_SHIPPED_CONTENT_DIR;
}

// The order matters: the options first change the scenario, then the part and the dropped steps
// are worked out from the result, and only then are an engine and files opened.
int play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  return guarded(err, [&] {
    const fs::path content_dir = checked_content(options.content);
    // Checked before anything is played, so that a wrong picture format does not show up only
    // after a whole run.
    if (options.map) checked_map_format(*options.map);
    Scenario scenario = read_scenario(options);
    if (options.list_parts) {
      list_parts(scenario, out);
      // The returns of this lambda must all have one type for it to be deduced, hence the enum
      // values are turned into int.
      return int{kHeld};
    }
    if (options.scene) {
      scenario.scene = *options.scene;
      // The name now comes from the command line, so the node that places it in the script no
      // longer applies.
      scenario.scene_node = engine::YamlNode();
    }
    if (options.fps) scenario.fps = *options.fps;
    if (options.seconds) scenario.run = *options.seconds;
    std::optional<Part> part;
    // Follows the overrides above, so the part is worked out with the frame rate and run time that
    // will be played.
    if (options.part) part = end_with_part(scenario, *options.part);
    if (options.drop_later_steps) {
      // Steps are compared by frame and not by second, with the runner's own conversions, so that
      // a step close to the end is kept or dropped by the same rounding the run uses. It needs the
      // final run time and frame rate.
      const std::int64_t last = ScenarioRunner::last_frame_of(scenario.run_seconds(), scenario.fps);
      std::erase_if(scenario.steps, [&](const Step& s) {
        return ScenarioRunner::first_frame_at(s.at, scenario.fps) > last;
      });
    }

    // The store first: a store in use stops the run before any file is written.
    engine::Engine engine;
    if (options.prefs) {
      engine.set_prefs(std::make_unique<engine::SqlitePreferenceStore>(
          options.prefs->string(),
          [&err](const std::string& message) { err << "missiontown: " << message << '\n'; }));
    }
    // Declared ahead of the output, which is given a pointer to it, so that it is destroyed after
    // it.
    std::ofstream trace_file;
    if (options.trace) {
      // An existing trace is emptied. A path that cannot be opened stops the command before the
      // content is loaded.
      trace_file.open(*options.trace, std::ios::binary | std::ios::trunc);
      if (!trace_file) throw unwritable_trace(*options.trace);
    }
    auto content = engine::ContentDirectory::install(engine, content_dir);
    RunOutput output(out, options.quiet, options.trace ? &trace_file : nullptr);
    if (part) output.hold_timeline_until(part->name);
    // Filled only when a map is wanted; otherwise the runner gets a null pointer.
    std::optional<RunTrack> track;
    if (options.map) track.emplace();
    ScenarioRunner runner(engine, content, scenario, output, track ? &*track : nullptr);
    const RunResult result = runner.run();

    // Taken from the frames that were played, not from the time asked for. The cast keeps the
    // fraction: 90 frames at 60 per second give 1.5 s.
    const double end = static_cast<double>(result.frames) / scenario.fps;
    const bool had_expectations =
        std::any_of(scenario.steps.begin(), scenario.steps.end(),
                    [](const Step& s) { return s.expectation != nullptr; });
    output.finished(end, result.frames);
    // A run without expectations has nothing to sum up, unless something failed all the same.
    if (had_expectations || result.failed > 0) {
      output.summary(end, result.frames, result.passed, result.failed);
    }
    // Writes are buffered, so a full disk may show only at the flush; the stream is tested after
    // it for that reason.
    trace_file.flush();
    if (options.trace && !trace_file) throw unwritable_trace(*options.trace);
    // Drawn from the engine as the run left it, so it must happen while the engine is still alive.
    if (track) write_run_map(engine, *track, options, end);
    for (const engine::LoadError& e : result.load_errors) err << e.what() << '\n';
    // Load errors outrank failures: a run with both ends with the bad input code.
    if (!result.load_errors.empty()) return int{kBadInput};
    return result.failed > 0 ? int{kFailed} : int{kHeld};
  });
}

// Collects problems instead of stopping at the first, so one run reports on all scenes, templates
// and scenarios. Only assets that cannot be loaded end it early.
int check(const std::optional<fs::path>& content, std::ostream& out, std::ostream& err) {
  return guarded(err, [&] {
    const fs::path dir = checked_content(content);
    engine::Engine engine;
    // Optional because its constructor can throw, and the object is needed after the try block.
    std::optional<engine::ContentDirectory> directory;
    try {
      directory.emplace(engine, dir);
    } catch (const engine::LoadError& e) {
      // Without the assets no scene can be read.
      err << e.what() << '\n';
      // Handled here and not left to guarded, so that the summary line is printed in this case
      // too.
      out << dir.string() << ": 1 error in the assets, so no scene or template was checked\n";
      return int{kBadInput};
    }
    std::vector<std::string> errors;
    LevelWarnings levels;
    // Called by the directory's check with the scenes it has loaded, which lets the level warnings
    // use them without loading them again.
    const auto inspect = [&levels](const std::string& name, const std::string& file,
                                   const std::vector<std::unique_ptr<engine::SceneObject>>& roots,
                                   const engine::SourcePlaces& places) {
      levels.scene(name, file, roots, places);
    };
    for (const engine::LoadError& e : directory->check(inspect)) errors.push_back(e.what());
    // The shipped scenarios are content too: each must read, and name what the content has.
    const engine::ContentDirectory::Listing scenarios =
        directory->list(dir / "scenarios", "scenario");
    for (const engine::LoadError& e : scenarios.problems) errors.push_back(e.what());
    for (const std::string& name : scenarios.names) {
      const fs::path path = dir / "scenarios" / (name + ".yaml");
      const std::string file = directory->display_name(path);
      // The try is inside the loop, so a scenario that fails does not keep the next ones from
      // being checked. It also skips the level warnings for that scenario, as they come after its
      // check.
      try {
        const Scenario scenario = Scenario::read_file(path, file);
        scenario.check(engine, *directory);
        levels.scenario(scenario);
      } catch (const engine::LoadError& e) {
        errors.push_back(e.what());
      } catch (const BadInput& e) {
        // A BadInput message does not carry the file, so its name is put in front; a LoadError is
        // printed as it is.
        errors.push_back(file + ": " + e.what());
      }
    }
    // Asked for only now, when the levels have been given both the scenes and the scenarios.
    const std::vector<Warning> warnings = levels.warnings();
    for (const std::string& e : errors) err << e << '\n';
    for (const Warning& w : warnings) err << w.text() << '\n';
    // The scenario count is of those listed, including any that gave an error.
    out << dir.string() << ": " << counted(directory->scene_names().size(), "scene") << ", "
        << counted(directory->template_names().size(), "template") << " and "
        << counted(scenarios.names.size(), "scenario") << " checked, "
        << counted(errors.size(), "error") << ", " << counted(warnings.size(), "warning") << '\n';
    // Warnings are counted and printed but leave the exit code alone.
    return errors.empty() ? int{kHeld} : int{kBadInput};
  });
}

int test(const TestOptions& options, std::ostream& out, std::ostream& err) {
  // The content is checked inside the guarded call, so a bad directory gives exit code 2 before
  // any scenario is started.
  return guarded(err,
                 [&] { return run_test_suite(options, checked_content(options.content), out); });
}

std::variant<CommandLine, int> parse_command_line(int argc, const char* const* argv,
                                                  std::ostream& out, std::ostream& err) {
  CLI::App cli{
      "missiontown plays the mission game headless: it runs scenes for a while or follows a "
      "scenario script that presses buttons, drives, walks and checks what happened."};
  cli.footer(
      "Exit codes: 0 every expectation held, 1 an expectation or a step failed, 2 bad input "
      "(a file that does not meet the content format, printed as FILE:LINE:COLUMN: message, or "
      "a bad command line), 3 an internal fault.\nRun 'missiontown COMMAND --help' for the "
      "options of a command.");
  // Exactly one command must be named; an empty command line is an error and not a play with
  // defaults.
  cli.require_subcommand(1);

  // The options below hold references into this object, and CLI11 fills it during the parse, so it
  // must be neither moved nor copied before that.
  CommandLine line;
  PlayOptions& options = line.play;
  CLI::App* play_cmd = cli.add_subcommand(
      "play",
      "Play the game headless and print a timeline of what a player would notice: scene "
      "changes, panels shown and hidden, texts, sounds, adverts, stored values written. With "
      "--script it follows a scenario file and reports every expectation that did not hold; "
      "without it, it plays one scene for --seconds.");
  add_content_option(*play_cmd, options.content,
                     "Content directory (scenes/, templates/, assets.yaml)");
  play_cmd
      ->add_option("--script", options.script,
                   "Scenario file to follow: first scene, stored values, timed steps and "
                   "expectations")
      ->type_name("FILE");
  play_cmd
      ->add_option("--scene", options.scene,
                   "Scene to open first, instead of the scenario's (default \"Splash\")")
      ->type_name("NAME");
  play_cmd
      ->add_option("--prefs", options.prefs,
                   "Preference store file (SQLite), created if absent and kept after the "
                   "run; the scenario's stored values are written into it, and each frame's "
                   "writes are kept together. A store in use by another run is refused. "
                   "Default: a store in memory")
      ->type_name("FILE");
  play_cmd
      ->add_option("--fps", options.fps,
                   "Frames per second of run time, instead of the scenario's (default 60)")
      ->type_name("N")
      ->check(CLI::Range(1, Scenario::kMaxFps));
  play_cmd
      ->add_option("--seconds", options.seconds,
                   "Seconds of run time to play, instead of the scenario's 'run' (default: 1 s "
                   "after the last step; 10 s without a script)")
      ->type_name("SECONDS")
      ->check(finite_number())
      ->check(CLI::Range(0.0, Scenario::kMaxSeconds));
  play_cmd
      ->add_option("--trace", options.trace,
                   "Also write every event and developer log line to this file as JSON "
                   "Lines: {\"t\": 2.0, \"frame\": 120, \"ev\": \"...\", ...}")
      ->type_name("FILE");
  play_cmd->add_flag("--quiet", options.quiet,
                     "Print only failures, warnings about the run and the summary");
  add_map_option(*play_cmd, options);
  add_part_options(*play_cmd, options);

  CLI::App* check_cmd = cli.add_subcommand(
      "check",
      "Load every scene and template of the content directory and resolve every reference, "
      "and read its scenarios/ against them; print a one-line summary, then each error as "
      "FILE:LINE:COLUMN: message, then each warning as FILE:LINE:COLUMN: warning: message. "
      "Warnings (a level root without a LevelManager, a checkpoint chain whose first child is "
      "inactive, a level number the content stores with no level content in \"Scene-Mobile "
      "1\") do not change the exit code");
  add_content_option(*check_cmd, line.content, "Content directory to check");

  CLI::App* demo_cmd = add_demo_command(cli, line.demo);

  TestOptions& suite = line.test;
  CLI::App* test_cmd = cli.add_subcommand(
      "test",
      "Run scenario files as a suite, each in its own engine and process, several at a time: "
      "a line per scenario (on a terminal, one progress line), then what each run that did not "
      "pass printed, then 'N passed, N failed'. The exit code is the worst of the runs'; a run "
      "that times out counts as an internal fault");
  add_content_option(*test_cmd, suite.content, "Content directory the scenarios play on");
  test_cmd
      ->add_option("paths", suite.paths,
                   "Scenario files, and folders whose .yaml files (at any depth) are scenarios; "
                   "they are named by their path from the current directory. Default: the "
                   "content's scenarios/ folder, named from the content directory "
                   "(scenarios/demo.yaml)")
      ->type_name("PATH");
  test_cmd
      ->add_option("--jobs", suite.jobs,
                   "Scenarios run at a time. Default: the cores this process may run on")
      ->type_name("N")
      ->check(CLI::Range(1, TestOptions::kMaxJobs));
  // CLI11 runs the check before the function, so only text that parses is stored: 2/4 is taken,
  // while 0/4 and 5/4 are refused.
  test_cmd
      ->add_option_function<std::string>(
          "--shard", [&suite](const std::string& text) { suite.shard = Shard::parse(text); },
          "Run only the I-th of N parts (1-based): a scenario's part follows from a hash of its "
          "name, so N machines that each run one part run every scenario exactly once")
      ->type_name("I/N")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            if (Shard::parse(text)) return {};
            return "Value " + text + " is not a part I/N with 1 <= I <= N";
          },
          ""));
  test_cmd
      ->add_option("--filter", suite.filter,
                   "Run only the scenarios whose name matches this glob (* also matches /)")
      ->type_name("GLOB");
  test_cmd
      ->add_option("--junit", suite.junit,
                   "Also write the results as JUnit XML: a testsuite per folder, a testcase per "
                   "scenario, a failure per expectation or step that failed, an error for bad "
                   "input, an internal fault or a timeout")
      ->type_name("FILE");
  // The lower bound is above zero, so 0 is refused and not taken to mean "no limit".
  test_cmd
      ->add_option("--timeout", suite.timeout,
                   "Seconds of wall time a scenario may take before its run is stopped and "
                   "reported as an error (default 600)")
      ->type_name("SECONDS")
      ->check(finite_number())
      ->check(CLI::Range(0.001, 1e6));

  CLI::App* map_cmd = add_map_command(cli, line.map);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for --help as well, with code 0. exit prints the help or the error and returns
    // its code; its various error codes are all folded into the one for bad input.
    const int code = cli.exit(e, out, err);
    return code == 0 ? int{kHeld} : int{kBadInput};
  }
  // An App converts to true when its command was given. Play needs no line of its own because it
  // is the default.
  if (*check_cmd) line.command = CommandLine::Command::Check;
  if (*demo_cmd) line.command = CommandLine::Command::Demo;
  if (*test_cmd) line.command = CommandLine::Command::Test;
  if (*map_cmd) line.command = CommandLine::Command::Map;
  return line;
}

int run_command(const CommandLine& line, std::ostream& out, std::ostream& err) {
  switch (line.command) {
    case CommandLine::Command::Play:
      return play(line.play, out, err);
    case CommandLine::Command::Check:
      return check(line.content, out, err);
    case CommandLine::Command::Demo:
      return demo(line.demo, out, err);
    case CommandLine::Command::Test:
      return test(line.test, out, err);
    case CommandLine::Command::Map:
      return map(line.map, out, err);
  }
  // Reached only if the command holds a value outside the enum. The switch has no default, so a
  // compiler can warn about a command that is not handled.
  return kInternalFault;
}

int run_command_line(int argc, char** argv) {
  auto line = parse_command_line(argc, argv, std::cout, std::cerr);
  // An int means that the parser has already printed help or an error, and there is nothing left
  // to run.
  if (const int* code = std::get_if<int>(&line)) return *code;
  // Asked here because only this function knows that `out` is the real standard output. When it is
  // sent to a file or a pipe, the progress line is left off.
  std::get<CommandLine>(line).test.progress = ::isatty(STDOUT_FILENO) != 0;
  return run_command(std::get<CommandLine>(line), std::cout, std::cerr);
}

}  // namespace app
