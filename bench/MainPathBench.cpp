// The game's main path as one headless run: content/scenarios/demo.yaml of the shipped content,
// from an empty store through the splash, the menus, the garage and the level choice, every
// level from 1 to 12 won in order, back to the garage to spend the money won, and the three
// driving courses. It plays through the runner as `missiontown demo --quiet` does, with its
// output discarded, at 60 fps, every scene read from its file as it opens.
//
//   BM_MainPath   one whole run per iteration; counters: the game seconds and frames of a run,
//                 and game seconds played per second of wall time

#include <benchmark/benchmark.h>

#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "RunOutput.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "platform/content/ContentDirectory.h"
#include "platform/scene/Engine.h"

namespace {

constexpr int kFps = 60;

void BM_MainPath(benchmark::State& state) {
  const std::string content = MT_SHIPPED_CONTENT_DIR;
  std::optional<app::Scenario> scenario;
  try {
    scenario.emplace(app::Scenario::read_file(content + "/scenarios/demo.yaml", "demo.yaml"));
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  scenario->fps = kFps;
  // A stream without a buffer takes every line and keeps none.
  std::ostream discarded(nullptr);
  app::RunResult result;
  for (auto _ : state) {
    engine::Engine engine;
    app::RunOutput output(discarded, true);
    try {
      auto scenes = engine::ContentDirectory::install(engine, content);
      app::ScenarioRunner runner(engine, scenes, *scenario, output);
      result = runner.run();
    } catch (const std::exception& e) {
      state.SkipWithError(e.what());
      return;
    }
    if (result.failed > 0 || !result.load_errors.empty()) {
      state.SkipWithError((std::to_string(result.failed) + " expectations or steps failed, " +
                           std::to_string(result.load_errors.size()) + " scenes did not load")
                              .c_str());
      return;
    }
  }
  const double seconds = static_cast<double>(result.frames) / kFps;
  state.counters["game_s"] = seconds;
  state.counters["frames"] = static_cast<double>(result.frames);
  state.counters["game_s_per_s"] =
      benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_MainPath)->Unit(benchmark::kMillisecond);

}  // namespace
