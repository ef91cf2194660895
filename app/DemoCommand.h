#pragma once

#include <ostream>

#include "Commands.h"

namespace CLI {
class App;
}  // namespace CLI

namespace app {

// The demo subcommand's options, and play's --part and --list-parts.
CLI::App* add_demo_command(CLI::App& cli, DemoOptions& options);
void add_part_options(CLI::App& play, PlayOptions& options);

// Plays the demonstration scenario of the shipped content, all of it or one part, or lists its
// parts.
int demo(const DemoOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
