// Broad phase benchmark.
//
// Scene: N static trigger boxes (2x2x2, on a grid 5 units apart, on a plane) and N/10 dynamic
// colliders (half oriented boxes, half spheres, built through CollisionShapes from random
// transforms and scales) spread over the same area and moving. 32 frames of entries are
// precomputed; each timed iteration runs one compute_pairs() on the next frame, as a physics step
// would.
//
//   BM_BroadPhase/N                 statics unchanged between steps (the usual case)
//   BM_BroadPhaseStaticsChanging/N  a static entry moves every step: the grid updated in place
//   BM_BroadPhaseColdInput/N        statics unchanged, input array never in cache
//   BM_BruteForce/N                 O(n^2) reference, for scale (small N only)
//   BM_BuildEntries/N               the per-step world shape + AABB update of the dynamic ones

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "platform/physics/BroadPhase.h"
#include "platform/physics/CollisionShapes.h"

using namespace engine;

namespace {

constexpr int kFrames = 32;
constexpr float kSpacing = 5.0f;

struct Mover {
  ShapeTransform xf;
  glm::vec3 velocity;
  glm::quat spin;
  bool is_box;
  BoxColliderDesc box;
  SphereColliderDesc sphere;
};

struct Scene {
  std::vector<BroadPhaseEntry> statics;
  std::vector<Mover> movers;
  float width = 0, depth = 0;
};

float uniform(std::mt19937& g, float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(g() * (1.0 / 4294967296.0));
}

Scene makeScene(int n_static) {
  Scene s;
  const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n_static))));
  const int rows = (n_static + cols - 1) / cols;
  s.width = cols * kSpacing;
  s.depth = rows * kSpacing;
  for (int i = 0; i < n_static; ++i) {
    const glm::vec3 c((i % cols) * kSpacing + 2.5f, 1.0f, (i / cols) * kSpacing + 2.5f);
    s.statics.push_back(BroadPhaseEntry::make(Aabb{c - 1.0f, c + 1.0f},
                                              static_cast<std::uint32_t>(i), false, true));
  }
  std::mt19937 g(42);
  const int n_dynamic = n_static / 10;
  for (int i = 0; i < n_dynamic; ++i) {
    Mover m;
    m.xf.position =
        glm::vec3(uniform(g, 0, s.width), uniform(g, 0.5f, 3.0f), uniform(g, 0, s.depth));
    m.xf.rotation = glm::normalize(
        glm::quat(uniform(g, -1, 1), uniform(g, -1, 1), uniform(g, -1, 1), uniform(g, -1, 1)));
    m.xf.scale = glm::vec3(uniform(g, 0.5f, 1.5f), uniform(g, 0.5f, 1.5f), uniform(g, 0.5f, 1.5f));
    m.velocity =
        glm::vec3(uniform(g, -5, 5), uniform(g, -0.5f, 0.5f), uniform(g, -5, 5));  // units/s
    m.spin = glm::angleAxis(uniform(g, 0, 0.05f),
                            glm::normalize(glm::vec3(uniform(g, -1, 1), 1, uniform(g, -1, 1))));
    m.is_box = (i % 2) == 0;
    m.box = BoxColliderDesc{glm::vec3(0), glm::vec3(uniform(g, 0.5f, 2.0f), uniform(g, 0.5f, 2.0f),
                                                    uniform(g, 0.5f, 2.0f))};
    m.sphere = SphereColliderDesc{glm::vec3(0), uniform(g, 0.3f, 1.0f)};
    s.movers.push_back(m);
  }
  return s;
}

void writeDynamicEntries(const Scene& s, BroadPhaseEntry* out) {
  for (std::size_t i = 0; i < s.movers.size(); ++i) {
    const Mover& m = s.movers[i];
    const Aabb aabb = m.is_box ? world_aabb(make_world_box(m.box, m.xf))
                               : world_aabb(make_world_sphere(m.sphere, m.xf));
    out[i] = BroadPhaseEntry::make(aabb, 1000000u + static_cast<std::uint32_t>(i), true, false);
  }
}

void step(Scene& s, float dt) {
  for (Mover& m : s.movers) {
    m.xf.position += m.velocity * dt;
    m.xf.rotation = glm::normalize(m.spin * m.xf.rotation);
  }
}

// Frames of entries. Static and dynamic entries are interleaved in a fixed random order, as in
// a collider list; the static ones are identical in every frame. With `nudge_statics`, one static
// entry moves by a tiny amount each frame, so the static part differs from the previous call.
std::vector<std::vector<BroadPhaseEntry>> makeFrames(int n_static, bool nudge_statics) {
  Scene s = makeScene(n_static);
  const std::size_t total = s.statics.size() + s.movers.size();
  std::vector<std::uint32_t> slot(total);  // slot[k] = position of the k-th entry in the array
  for (std::uint32_t k = 0; k < total; ++k) slot[k] = k;
  std::mt19937 g(7);
  for (std::size_t k = total; k > 1; --k) std::swap(slot[k - 1], slot[g() % k]);
  std::vector<BroadPhaseEntry> dyn(s.movers.size());
  std::vector<std::vector<BroadPhaseEntry>> frames;
  for (int f = 0; f < kFrames; ++f) {
    std::vector<BroadPhaseEntry> v(total);
    for (std::size_t k = 0; k < s.statics.size(); ++k) v[slot[k]] = s.statics[k];
    writeDynamicEntries(s, dyn.data());
    for (std::size_t k = 0; k < dyn.size(); ++k) v[slot[s.statics.size() + k]] = dyn[k];
    if (nudge_statics && !s.statics.empty()) {
      BroadPhaseEntry& e = v[slot[static_cast<std::size_t>(f) % s.statics.size()]];
      e.aabb.min.x += 0.001f;
      e.aabb.max.x += 0.001f;
    }
    frames.push_back(std::move(v));
    step(s, 1.0f / 60.0f);
  }
  return frames;
}

void reportStats(benchmark::State& state, const BroadPhase& bp, std::size_t entries,
                 std::size_t pairs, std::size_t rebuilds) {
  const BroadPhaseStats& st = bp.stats();
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["pairs/step"] = static_cast<double>(pairs) / iterations;
  state.counters["rebuilds/step"] = static_cast<double>(rebuilds) / iterations;
  state.counters["cell_s"] = st.static_cell_size;
  state.counters["cell_d"] = st.dynamic_cell_size;
  state.counters["aabb_tests"] = st.pair_tests;
  state.counters["oversize"] = st.oversize_dynamic + st.oversize_static;
}

// As an engine would run it: one entry array, in which the collider system rewrites the entries
// that changed since the previous step (the dynamic ones, and the nudged static one if any) before
// calling the broad phase. The rewrite (~1,000 entries) is inside the timed region.
void runLiveArray(benchmark::State& state, bool nudge_statics) {
  const auto frames = makeFrames(static_cast<int>(state.range(0)), nudge_statics);
  struct Update {
    std::uint32_t slot;
    BroadPhaseEntry entry;
  };
  std::vector<std::vector<Update>> updates(frames.size());
  for (std::size_t f = 0; f < frames.size(); ++f) {
    const auto& prev = frames[(f + frames.size() - 1) % frames.size()];
    for (std::size_t k = 0; k < frames[f].size(); ++k)
      if (std::memcmp(&prev[k], &frames[f][k], sizeof(BroadPhaseEntry)) != 0)
        updates[f].push_back(Update{static_cast<std::uint32_t>(k), frames[f][k]});
  }
  std::vector<BroadPhaseEntry> live = frames.back();
  BroadPhase bp;
  bp.compute_pairs(live);
  std::size_t f = 0, pairs = 0, rebuilds = 0;
  auto apply = [&](std::size_t frame) {
    for (const Update& u : updates[frame]) live[u.slot] = u.entry;
  };
  for (std::size_t w = 0; w < frames.size(); ++w) {  // warm-up: buffers reach steady state
    apply(w);
    bp.compute_pairs(live);
  }
  for (auto _ : state) {
    apply(f);
    const auto& out = bp.compute_pairs(live);
    benchmark::DoNotOptimize(out.data());
    pairs += out.size();
    rebuilds += bp.stats().static_grid_rebuilt;
    f = (f + 1) % frames.size();
  }
  reportStats(state, bp, live.size(), pairs, rebuilds);
}

// Static colliders unchanged from step to step (the usual case): the static grid is reused.
void BM_BroadPhase(benchmark::State& state) { runLiveArray(state, false); }
BENCHMARK(BM_BroadPhase)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// A static collider moves every step (a door, a checkpoint shown): the static grid is updated
// where it moved.
void BM_BroadPhaseStaticsChanging(benchmark::State& state) { runLiveArray(state, true); }
BENCHMARK(BM_BroadPhaseStaticsChanging)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// Statics unchanged, but each step reads a different one of 32 precomputed arrays (11 MB at
// N = 10,000), so the input is never in cache: an upper bound for a cold input.
void BM_BroadPhaseColdInput(benchmark::State& state) {
  const auto frames = makeFrames(static_cast<int>(state.range(0)), false);
  BroadPhase bp;
  for (const auto& v : frames) bp.compute_pairs(v);
  std::size_t f = 0, pairs = 0, rebuilds = 0;
  for (auto _ : state) {
    const auto& out = bp.compute_pairs(frames[f]);
    benchmark::DoNotOptimize(out.data());
    pairs += out.size();
    rebuilds += bp.stats().static_grid_rebuilt;
    f = (f + 1) % frames.size();
  }
  reportStats(state, bp, frames[0].size(), pairs, rebuilds);
}
BENCHMARK(BM_BroadPhaseColdInput)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BruteForce(benchmark::State& state) {
  const auto frames = makeFrames(static_cast<int>(state.range(0)), false);
  std::vector<BroadPhasePair> out;
  std::size_t f = 0;
  for (auto _ : state) {
    compute_pairs_brute_force(frames[f], out);
    benchmark::DoNotOptimize(out.data());
    f = (f + 1) % frames.size();
  }
}
BENCHMARK(BM_BruteForce)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// For scale: building the N/10 dynamic world shapes and their AABBs.
void BM_BuildEntries(benchmark::State& state) {
  Scene s = makeScene(static_cast<int>(state.range(0)));
  std::vector<BroadPhaseEntry> dyn(s.movers.size());
  for (auto _ : state) {
    writeDynamicEntries(s, dyn.data());
    benchmark::DoNotOptimize(dyn.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BuildEntries)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

// main() comes from benchmark_main.
