#pragma once

#include <ostream>

#include "Commands.h"
#include "RunTrack.h"

namespace CLI {
class App;
}  // namespace CLI

namespace app {

// The map subcommand's options, and play's --map.
CLI::App* add_map_command(CLI::App& cli, MapOptions& options);
void add_map_option(CLI::App& play, PlayOptions& options);

int map(const MapOptions& options, std::ostream& out, std::ostream& err);

// Draws the engine's active scene at the end of a run of `seconds`, with where the run went.
void write_run_map(const engine::Engine& engine, const RunTrack& track, const PlayOptions& options,
                   double seconds);

}  // namespace app
