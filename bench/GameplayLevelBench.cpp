// The shipped gameplay level "Scene-Mobile 1", as the runner plays it.
//
//   BM_OpenGameplayLevel   read the scene file, build its objects and run the first frame (every
//                          start call of the session, the HUD and the outcome controller)
//   BM_GameplayFrame       one 60 fps frame of play with the level timer counting down (the HUD
//                          time text changes once a second) and the arrow turning to the active
//                          checkpoint
//   BM_CheckpointHandOver  the player reaching the active checkpoint of a chain of N added to the
//                          level: the frame of its trigger, action and hand-over to the next,
//                          with the reached one destroyed at the end of it (and the frame before,
//                          when that one held no physics step)
//   BM_BusHeldAtSimpleStop the 20 s (1200 frames at 60 fps) the bus of level 12 is held at its
//                          school stop, from its first step there to the stop hiding itself;
//                          each physics step in the stop starts a door sequence per door camera
//                          of the six buses, so some 6000 of them wait at once by the end

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/checkpoints/CheckPointSystem.h"
#include "core/session/LevelManager.h"
#include "platform/content/ContentDirectory.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "progression/PrefKeys.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr const char* kLevel = "Scene-Mobile 1";

// The shipped content, with nothing kept of what the timeline and the log are told, playing
// level 1 (the scene shows the content of the stored level number).
void use_shipped_content(Engine& e, int level = 1) {
  e.timeline().set_retain(false);
  e.log().set_retain(false);
  e.prefs().set_int(pref::kChosenLevel.name, level);
  ContentDirectory::install(e, MT_SHIPPED_CONTENT_DIR);
}

void BM_OpenGameplayLevel(benchmark::State& state) {
  Engine e;
  use_shipped_content(e);
  for (auto _ : state) {
    if (!e.open_scene(kLevel)) {
      state.SkipWithError("the shipped gameplay level does not open");
      break;
    }
    e.frame(kFrame);
  }
}
BENCHMARK(BM_OpenGameplayLevel)->Unit(benchmark::kMicrosecond);

// Opens the level and runs its first frame; null (with the benchmark skipped) on failure.
LevelManager* open_level(Engine& e, benchmark::State& state) {
  use_shipped_content(e);
  if (!e.open_scene(kLevel)) {
    state.SkipWithError("the shipped gameplay level does not open");
    return nullptr;
  }
  e.frame(kFrame);
  if (!LevelManager::instance.alive()) {
    state.SkipWithError("the shipped gameplay level has no live level session");
    return nullptr;
  }
  return LevelManager::instance.get();
}

void BM_GameplayFrame(benchmark::State& state) {
  Engine e;
  LevelManager* level = open_level(e, state);
  if (!level) return;
  LevelManager& session = *level;
  // The level holds its timer while the character's animator is set.
  session.PlayerAnimator = nullptr;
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

// A chain of `count` placing checkpoints that act at once, far from the level's own ones.
SceneObject& add_chain(Scene& scene, int count) {
  auto root = std::make_unique<SceneObject>("BenchChain");
  root->transform().set_local_position({1000, 0, 0});
  for (int i = 0; i < count; ++i) {
    SceneObject& cp = root->create_child("CP" + std::to_string(i));
    cp.transform().set_local_position({0, 0, 10.0f * static_cast<float>(i)});
    BoxCollider& volume = cp.add_component<BoxCollider>();
    volume.size = {3, 2, 3};
    volume.is_trigger = true;
    cp.add_component<CheckPointSystem>().AutoAction = true;
    cp.set_active(i == 0);
  }
  return scene.add_root(std::move(root));
}

void BM_CheckpointHandOver(benchmark::State& state) {
  Engine e;
  if (!open_level(e, state)) return;
  Scene& scene = *e.active_scene();
  SceneObject* player = scene.find_with_tag("Player");
  if (!player) {
    state.SkipWithError("the shipped gameplay level has no player on foot");
    return;
  }
  const int count = static_cast<int>(state.range(0));
  SceneObject* chain = &add_chain(scene, count);
  e.frame(kFrame);  // the first checkpoint starts
  for (auto _ : state) {
    // The last one stays; a fresh chain then takes over, outside the measurement.
    if (chain->child_count() < 2) {
      state.PauseTiming();
      e.destroy(*chain);
      chain = &add_chain(scene, count);
      player->transform().set_position({0, 0, -100});
      e.frame(kFrame);
      state.ResumeTiming();
    }
    const std::size_t before = chain->child_count();
    player->transform().set_position(chain->child(0).transform().position());
    // A 60 fps frame does not always hold a physics step.
    for (int frames = 0; frames < 2 && chain->child_count() == before; ++frames) e.frame(kFrame);
    if (chain->child_count() != before - 1) {
      state.SkipWithError("the reached checkpoint did not hand over");
      break;
    }
  }
  state.counters["chain"] = count;
}
BENCHMARK(BM_CheckpointHandOver)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

void BM_BusHeldAtSimpleStop(benchmark::State& state) {
  Engine e;
  use_shipped_content(e, 12);
  constexpr int kHeldFrames = 20 * 60;
  for (auto _ : state) {
    state.PauseTiming();
    // The level's bus and stops come to life in its first frame.
    if (e.open_scene(kLevel)) e.frame(kFrame);
    Scene* scene = e.active_scene();
    SceneObject* bus = scene ? scene->find("/Vehicles/Bus0") : nullptr;
    SceneObject* stop = scene ? scene->find("/Levels/Level12/Route/School") : nullptr;
    if (!bus || !stop) {
      state.SkipWithError("the shipped gameplay level has no bus at its school stop");
      break;
    }
    bus->transform().set_position(stop->transform().position());
    state.ResumeTiming();
    for (int frame = 0; frame < kHeldFrames + 2 && stop->active_self(); ++frame) e.frame(kFrame);
    if (stop->active_self()) {
      state.SkipWithError("the school stop did not end");
      break;
    }
  }
  state.counters["held_s"] = 20;
}
BENCHMARK(BM_BusHeldAtSimpleStop)->Unit(benchmark::kMillisecond);
