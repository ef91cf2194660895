/*
 * Registers the demo subcommand and the part options of play, and runs a demo as an ordinary play.
 * The add functions bind command-line values to option structs that the caller owns, so those
 * structs must outlive the parse. After it, demo() copies a filled DemoOptions into PlayOptions
 * and returns the result of app::play.
 */
#include "DemoCommand.h"

#include <CLI/CLI.hpp>

#ifndef MT_SHIPPED_CONTENT_DIR
#error "MT_SHIPPED_CONTENT_DIR names the content directory of the source tree"
#endif

namespace app {

CLI::App* add_demo_command(CLI::App& cli, DemoOptions& options) {
  CLI::App* cmd = cli.add_subcommand(
      "demo",
      "Play the demonstration scenario of the shipped content, the game's main path from a "
      "fresh install, and print its timeline. With NAME it plays the path from its start but "
      "prints only that part of it, and stops where the part ends");
  CLI::Option* part =
      cmd->add_option("part", options.part,
                      "The part to show: 'missiontown demo --list' names them. What comes "
                      "before it is played, its failures printed and its expectations counted")
          ->type_name("NAME");
  // A part name and --list exclude each other, so a command line with both is rejected while
  // parsing and demo() never has to choose between them.
  cmd->add_flag("--list", options.list,
                "Print the demonstration's parts, with their start times and titles, and play "
                "nothing")
      ->excludes(part);
  cmd->add_flag("--quiet", options.quiet,
                "Print only failures, warnings about the run and the summary");
  cmd->add_option("--trace", options.trace,
                  "Also write every event of the run to this file as JSON Lines (with a part, "
                  "all of the run up to its end)")
      ->type_name("FILE");
  return cmd;
}

// The --seconds option must already be registered on play: get_option throws when the name is not
// found.
void add_part_options(CLI::App& play, PlayOptions& options) {
  CLI::Option* part =
      play.add_option("--part", options.part,
                      "Play the scenario from its start to the end of this part (where the "
                      "next part starts), and print the timeline of that part only; failures "
                      "before it are still printed")
          ->type_name("NAME");
  play.add_flag("--list-parts", options.list_parts,
                "Print the scenario's parts, with their start times and titles, and play "
                "nothing")
      ->excludes(part);
  // A part ends where the next one starts, not after a number of seconds.
  part->excludes(play.get_option("--seconds"));
}

int demo(const DemoOptions& options, std::ostream& out, std::ostream& err) {
  PlayOptions play;
  play.content = std::filesystem::path(MT_SHIPPED_CONTENT_DIR);
  // Dereferences play.content, so the content directory has to be assigned first.
  play.script = *play.content / "scenarios" / "demo.yaml";
  play.part = options.part;
  play.list_parts = options.list;
  play.quiet = options.quiet;
  play.trace = options.trace;
  // The qualified name is needed because the local variable play hides the function.
  return app::play(play, out, err);
}

}  // namespace app
