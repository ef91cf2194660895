// The shipped gameplay level "Scene-Mobile 1", as the runner plays it.
//
//   BM_OpenGameplayLevel   read the scene file, build its objects and run the first frame (every
//                          start call of the session, the HUD and the outcome controller)
//   BM_GameplayFrame       one 60 fps frame of play with the level timer counting down (the HUD
//                          time text changes once a second)

#include <benchmark/benchmark.h>

#include "core/LevelManager.h"
#include "platform/ContentDirectory.h"
#include "platform/Engine.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr const char* kLevel = "Scene-Mobile 1";

void quiet(Engine& e) {
  e.timeline().set_retain(false);
  e.log().set_retain(false);
}

void BM_OpenGameplayLevel(benchmark::State& state) {
  Engine e;
  quiet(e);
  ContentDirectory::install(e, MT_SHIPPED_CONTENT_DIR);
  for (auto _ : state) {
    if (!e.open_scene(kLevel)) {
      state.SkipWithError("the shipped gameplay level does not open");
      break;
    }
    e.frame(kFrame);
  }
}
BENCHMARK(BM_OpenGameplayLevel)->Unit(benchmark::kMicrosecond);

void BM_GameplayFrame(benchmark::State& state) {
  Engine e;
  quiet(e);
  ContentDirectory::install(e, MT_SHIPPED_CONTENT_DIR);
  if (!e.open_scene(kLevel)) {
    state.SkipWithError("the shipped gameplay level does not open");
    return;
  }
  e.frame(kFrame);
  if (!LevelManager::instance.alive()) {
    state.SkipWithError("the shipped gameplay level has no live level session");
    return;
  }
  LevelManager& session = *LevelManager::instance;
  session.UseTimer = true;
  // Topped up so that the level is never lost on time, however long the measurement runs.
  constexpr float kHour = 3600;
  for (auto _ : state) {
    if (session.ObjectiveTimer < 60) session.ObjectiveTimer = kHour;
    e.frame(kFrame);
  }
  if (!session.UseTimer || !(session.ObjectiveTimer < kHour)) {
    state.SkipWithError("the level timer did not count");
  }
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
