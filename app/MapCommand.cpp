/*
 * Defines the map subcommand and play's --map option, and runs the subcommand as a quiet form of
 * play. map copies its options into a PlayOptions, lets app::play do the run, and passes on its
 * exit code. write_run_map makes the picture from an engine at the end of a run: it composes the
 * title, builds a SceneMap from the active scene and the track, and hands it to write_map.
 */
#include "MapCommand.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "MapPicture.h"
#include "Scenario.h"
#include "SceneMap.h"

namespace app {

namespace {

// CLI11 takes the returned string as an error, so an empty one accepts the value. Only the
// extension is tested, by the same map_format that later picks the picture's format.
const CLI::Validator kMapFile(
    [](std::string& text) -> std::string {
      return map_format(text) ? std::string() : "the map must be a .png, .svg or .pdf file";
    },
    "");

}  // namespace

CLI::App* add_map_command(CLI::App& cli, MapOptions& options) {
  CLI::App* cmd = cli.add_subcommand(
      "map",
      "Draw a scene from above: objects with their names, collider outlines, trigger volumes, "
      "checkpoint chains numbered in play order with the one to reach now highlighted, and "
      "cameras. With --script it plays the scenario (quietly, reporting failures) and adds the "
      "paths that the player, the vehicles and the walking characters took, and where steps "
      "failed");
  add_content_option(*cmd, options.content, "Content directory");
  CLI::Option* scene =
      cmd->add_option("--scene", options.scene, "Scene to draw as it opens")->type_name("NAME");
  // Kept in a variable because --at below needs it: without a run there is no time to stop at.
  CLI::Option* script =
      cmd->add_option("--script", options.script, "Scenario file to play and draw the run of")
          ->type_name("FILE")
          ->excludes(scene);
  cmd->add_option("--at", options.at,
                  "Draw the run as it is at this many seconds of run time (default: its end)")
      ->type_name("SECONDS")
      ->check(finite_number())
      ->check(CLI::Range(0.0, Scenario::kMaxSeconds))
      ->needs(script);
  cmd->add_option("--out", options.out, "Picture to write: PNG, SVG or PDF, by its extension")
      ->type_name("FILE")
      ->required()
      ->check(kMapFile);
  cmd->add_option("--size", options.size,
                  "Width of the picture in pixels (default " +
                      std::to_string(MapLayout::kDefaultWidth) + ")")
      ->type_name("W")
      ->check(CLI::Range(MapLayout::kMinWidth, MapLayout::kMaxWidth));
  // excludes rules out both options together but not the lack of both, so that case is caught here
  // once the options are parsed. The lambda copies the pointer, as cmd itself ends with this
  // function.
  cmd->callback([cmd] {
    if (cmd->count("--scene") + cmd->count("--script") == 0) {
      throw CLI::ValidationError("map",
                                 "give a scene to draw (--scene NAME) or a scenario to "
                                 "play (--script FILE)");
    }
  });
  return cmd;
}

void add_map_option(CLI::App& play, PlayOptions& options) {
  play.add_option("--map", options.map,
                  "Also draw the scene from above at the end of the run, with the paths taken "
                  "and where steps failed, as PNG, SVG or PDF by the file's extension")
      ->type_name("FILE")
      ->check(kMapFile);
}

int map(const MapOptions& options, std::ostream& out, std::ostream& err) {
  PlayOptions play;
  play.content = options.content;
  play.script = options.script;
  play.scene = options.scene;
  // A scene alone is drawn as it opens, before its first frame.
  play.seconds = options.script ? options.at : std::optional<double>(0.0);
  play.drop_later_steps = options.at.has_value();
  play.quiet = true;
  play.map = options.out;
  play.map_width = options.size;
  const int code = app::play(play, out, err);
  // A run that ends with kFailed has its map announced as well; other codes get no such line.
  if (code == kHeld || code == kFailed) {
    out << "missiontown: map written to " << options.out.string() << '\n';
  }
  return code;
}

void write_run_map(const engine::Engine& engine, const RunTrack& track, const PlayOptions& options,
                   double seconds) {
  const engine::Scene* scene = engine.active_scene();
  if (!scene) throw BadInput("no scene was open at the end of the run, so there is no map");
  std::string title = scene->name();
  if (options.script) title += ", " + options.script->filename().string();
  // At zero the time is left out, so a scene drawn as it opens is titled with its name alone; a
  // run stopped at 12.5 s adds " at 12.50 s".
  if (seconds > 0) {
    char at[48];
    std::snprintf(at, sizeof at, " at %.2f s", seconds);
    title += at;
  }
  // options.map is read without a test, so the caller must have set it.
  write_map(SceneMap::of(*scene, &track, std::move(title)),
            options.map_width.value_or(MapLayout::kDefaultWidth), *options.map);
}

}  // namespace app
