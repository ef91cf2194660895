#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Random.h"

namespace {

using engine::Component;
using engine::Engine;

// A scene source with one empty scene, so that the engine has an active scene to fill.
class EmptySource : public engine::SceneSource {
 public:
  std::vector<std::string> scene_names() const override { return {"Bench"}; }
  bool has_scene(std::string_view name) const override { return name == "Bench"; }
  std::vector<std::unique_ptr<engine::SceneObject>> build_scene(const std::string&) override {
    return {};
  }
};

std::unique_ptr<Engine> make_engine() {
  auto e = std::make_unique<Engine>();
  e->set_scene_source(std::make_shared<EmptySource>());
  e->open_scene("Bench");
  return e;
}

struct Ticker : Component {
  std::uint64_t ticks = 0;
  void update() { ++ticks; }
};

constexpr double kFrame = 1.0 / 60.0;

// One frame of a scene whose N objects each carry one per-frame component.
void BM_FramePerFrameCalls(benchmark::State& state) {
  auto e = make_engine();
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) e->active_scene()->create_object("T").add_component<Ticker>();
  e->frame(kFrame);
  for (auto _ : state) e->frame(kFrame);
  state.counters["time_per_call"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramePerFrameCalls)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

struct Waiter : Component {
  engine::Sequence wait_forever() {
    while (true) co_await engine::wait_seconds(kFrame);
  }
};

// One frame in which N timed sequences, all on one component, are due and wait again.
void BM_FrameResumedSequences(benchmark::State& state) {
  auto e = make_engine();
  const auto n = static_cast<int>(state.range(0));
  Waiter& w = e->active_scene()->create_object("W").add_component<Waiter>();
  for (int i = 0; i < n; ++i) w.start_sequence(w.wait_forever());
  for (int i = 0; i < 30; ++i) e->frame(kFrame);  // tables reach their working size
  const std::uint64_t before = bench::allocation_count();
  for (auto _ : state) e->frame(kFrame);
  const double resumes = static_cast<double>(n) * static_cast<double>(state.iterations());
  state.counters["allocs_per_resume"] =
      static_cast<double>(bench::allocation_count() - before) / resumes;
  state.counters["time_per_resume"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameResumedSequences)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// One frame in which N sequences wait on a far timer: waiting must cost next to nothing.
void BM_FrameIdleSequences(benchmark::State& state) {
  auto e = make_engine();
  const auto n = static_cast<int>(state.range(0));
  struct Sleeper : Component {
    engine::Sequence sleep() { co_await engine::wait_seconds(1e9); }
  };
  Sleeper& s = e->active_scene()->create_object("W").add_component<Sleeper>();
  for (int i = 0; i < n; ++i) s.start_sequence(s.sleep());
  e->frame(kFrame);
  for (auto _ : state) e->frame(kFrame);
}
BENCHMARK(BM_FrameIdleSequences)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Hears of every body staying in its volume, as a checkpoint's marker would.
struct StayCounter : Component {
  std::uint64_t stays = 0;
  void on_trigger_stay(engine::Collider&) { ++stays; }
};

// N trigger volumes laid on a plane and N/10 bodies moving among them; the volumes are
// returned so that a benchmark can move or hide them.
std::vector<engine::SceneObject*> fill_physics_scene(Engine& e, int n, bool listening = false) {
  engine::Scene& scene = *e.active_scene();
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  const float spacing = 5.0f;
  std::vector<engine::SceneObject*> volumes;
  for (int i = 0; i < n; ++i) {
    engine::SceneObject& o = scene.create_object("Volume");
    o.transform().set_position(
        {spacing * static_cast<float>(i % side), 0, spacing * static_cast<float>(i / side)});
    auto& box = o.add_component<engine::BoxCollider>();
    box.size = {2, 2, 2};
    box.is_trigger = true;
    if (listening) o.add_component<StayCounter>();
    volumes.push_back(&o);
  }
  engine::Random random(1);
  const float extent = spacing * static_cast<float>(side);
  for (int i = 0; i < n / 10; ++i) {
    engine::SceneObject& o = scene.create_object("Body");
    o.transform().set_position({random.range(0.0f, extent), 0, random.range(0.0f, extent)});
    o.add_component<engine::SphereCollider>().radius = 0.5f;
    o.add_component<engine::RigidBody>().velocity = {random.range(-5.0f, 5.0f), 0,
                                                     random.range(-5.0f, 5.0f)};
  }
  e.frame(engine::GameTime::kFixedDelta);
  return volumes;
}

// One physics step; at 100,000 volumes and 10,000 bodies, a city.
void BM_PhysicsStep(benchmark::State& state) {
  auto e = make_engine();
  fill_physics_scene(*e, static_cast<int>(state.range(0)));
  for (auto _ : state) e->frame(engine::GameTime::kFixedDelta);
}
BENCHMARK(BM_PhysicsStep)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// The same, every volume with a component that hears of bodies staying in it.
void BM_PhysicsStepListened(benchmark::State& state) {
  auto e = make_engine();
  fill_physics_scene(*e, static_cast<int>(state.range(0)), true);
  for (auto _ : state) e->frame(engine::GameTime::kFixedDelta);
}
BENCHMARK(BM_PhysicsStepListened)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same, with one volume moved before every step (a door opening), each in turn.
void BM_PhysicsStepStaticMoved(benchmark::State& state) {
  auto e = make_engine();
  const auto volumes = fill_physics_scene(*e, static_cast<int>(state.range(0)));
  std::size_t next = 0;
  for (auto _ : state) {
    engine::Transform& t = volumes[next]->transform();
    t.set_position(t.position() + glm::vec3(0.001f, 0, 0));
    next = (next + 1) % volumes.size();
    e->frame(engine::GameTime::kFixedDelta);
  }
}
BENCHMARK(BM_PhysicsStepStaticMoved)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same, with one volume hidden or shown again before every step (a checkpoint's marker).
void BM_PhysicsStepStaticShown(benchmark::State& state) {
  auto e = make_engine();
  const auto volumes = fill_physics_scene(*e, static_cast<int>(state.range(0)));
  std::size_t next = 0;
  for (auto _ : state) {
    engine::SceneObject& v = *volumes[next / 2];
    v.set_active(!v.active_self());
    next = (next + 1) % (2 * volumes.size());
    e->frame(engine::GameTime::kFixedDelta);
  }
}
BENCHMARK(BM_PhysicsStepStaticShown)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
