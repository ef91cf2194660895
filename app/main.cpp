#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "DemoScene.h"
#include "TimelinePrinter.h"
#include "platform/AssetDb.h"
#include "platform/Engine.h"

namespace {

// Plays the demonstration headless at `fps`, printing the timeline, until it quits or
// `seconds` of run time have passed.
int run_demo(int fps, double seconds) {
  engine::Engine e;
  app::TimelinePrinter printer(std::cout);
  e.timeline().set_retain(false);
  e.timeline().add_listener([&](const engine::Timeline::Event& ev) { printer.print(ev); });
  e.service<engine::AssetDb>().add_clip("Win", 2.5);
  e.set_scene_source(app::make_demo_scenes());
  if (!e.open_scene("Demo")) {
    std::cerr << "missiontown: the demonstration scene could not be opened\n";
    return 3;
  }
  const double dt = 1.0 / fps;
  const auto frames = static_cast<long long>(seconds * fps);
  for (long long k = 0; k < frames && !e.quit_requested(); ++k) e.frame(dt);
  std::size_t errors = 0;
  for (const auto& line : e.log().lines()) {
    if (line.level == engine::DevLog::Level::Error) {
      std::cerr << "error at " << line.time << " s: " << line.text << '\n';
      ++errors;
    }
  }
  std::cout << "demo ended at " << e.time().unscaled_time() << " s of run time, frame "
            << e.time().frame_count() << (errors ? ", with errors" : "") << '\n';
  return errors ? 3 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"missiontown: plays the mission game headless"};
  cli.require_subcommand(1);

  int fps = 60;
  double seconds = 30;
  CLI::App* demo =
      cli.add_subcommand("demo", "Play the shipped demonstration and print its timeline");
  demo->add_option("--fps", fps, "Frames per second of run time")->check(CLI::Range(1, 1000));
  demo->add_option("--seconds", seconds, "Longest run time in seconds")->check(CLI::PositiveNumber);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  try {
    if (*demo) return run_demo(fps, seconds);
  } catch (const std::exception& e) {
    std::cerr << "missiontown: internal fault: " << e.what() << '\n';
    return 3;
  }
  return 0;
}
