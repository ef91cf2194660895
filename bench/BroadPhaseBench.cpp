// Broad phase benchmark.
//
// Scene: N static trigger boxes (2x2x2, on a grid 5 units apart, on the
// y = 0 plane) and N/10 dynamic colliders (half oriented boxes, half spheres,
// built through CollisionShapes from random transforms) spread over the same
// area and moving. 32 frames of entries are precomputed; each timed iteration
// runs one computePairs() on the next frame, as a physics step would.
//
//   BM_BroadPhase/N        the grid broad phase (the number that matters)
//   BM_BruteForce/N        O(n^2) reference, for scale (small N only)
//   BM_BuildEntries/N      cost of the per-step world shape + AABB update itself

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/BroadPhase.h"
#include "platform/CollisionShapes.h"

using namespace platform;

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
        BroadPhaseEntry e;
        e.aabb = Aabb{c - 1.0f, c + 1.0f};
        e.id = static_cast<std::uint32_t>(i);
        e.flags = kBroadPhaseTrigger;
        s.statics.push_back(e);
    }
    std::mt19937 g(42);
    const int n_dynamic = n_static / 10;
    for (int i = 0; i < n_dynamic; ++i) {
        Mover m;
        m.xf.position = glm::vec3(uniform(g, 0, s.width), uniform(g, 0.5f, 3.0f), uniform(g, 0, s.depth));
        m.xf.rotation = glm::normalize(glm::quat(uniform(g, -1, 1), uniform(g, -1, 1), uniform(g, -1, 1), uniform(g, -1, 1)));
        m.xf.scale = glm::vec3(uniform(g, 0.5f, 1.5f), uniform(g, 0.5f, 1.5f), uniform(g, 0.5f, 1.5f));
        m.velocity = glm::vec3(uniform(g, -5, 5), uniform(g, -0.5f, 0.5f), uniform(g, -5, 5));  // units/s
        m.spin = glm::angleAxis(uniform(g, 0, 0.05f), glm::normalize(glm::vec3(uniform(g, -1, 1), 1, uniform(g, -1, 1))));
        m.is_box = (i % 2) == 0;
        m.box = BoxColliderDesc{glm::vec3(0), glm::vec3(uniform(g, 0.5f, 2.0f), uniform(g, 0.5f, 2.0f), uniform(g, 0.5f, 2.0f))};
        m.sphere = SphereColliderDesc{glm::vec3(0), uniform(g, 0.3f, 1.0f)};
        s.movers.push_back(m);
    }
    return s;
}

void writeDynamicEntries(const Scene& s, BroadPhaseEntry* out) {
    for (std::size_t i = 0; i < s.movers.size(); ++i) {
        const Mover& m = s.movers[i];
        BroadPhaseEntry& e = out[i];
        e.aabb = m.is_box ? worldAabb(makeWorldBox(m.box, m.xf)) : worldAabb(makeWorldSphere(m.sphere, m.xf));
        e.id = 1000000u + static_cast<std::uint32_t>(i);
        e.flags = kBroadPhaseDynamic;
    }
}

void step(Scene& s, float dt) {
    for (Mover& m : s.movers) {
        m.xf.position += m.velocity * dt;
        m.xf.rotation = glm::normalize(m.spin * m.xf.rotation);
    }
}

// Frames of entries: statics first, then the dynamic ones (as a collider list would be).
std::vector<std::vector<BroadPhaseEntry>> makeFrames(int n_static) {
    Scene s = makeScene(n_static);
    std::vector<std::vector<BroadPhaseEntry>> frames;
    for (int f = 0; f < kFrames; ++f) {
        std::vector<BroadPhaseEntry> v = s.statics;
        v.resize(s.statics.size() + s.movers.size());
        writeDynamicEntries(s, v.data() + s.statics.size());
        frames.push_back(std::move(v));
        step(s, 1.0f / 60.0f);
    }
    return frames;
}

void BM_BroadPhase(benchmark::State& state) {
    const auto frames = makeFrames(static_cast<int>(state.range(0)));
    BroadPhase bp;
    for (const auto& v : frames) bp.computePairs(v);  // warm-up: buffers reach steady state
    std::size_t f = 0, pairs = 0;
    for (auto _ : state) {
        const auto& out = bp.computePairs(frames[f]);
        benchmark::DoNotOptimize(out.data());
        pairs += out.size();
        f = (f + 1) % frames.size();
    }
    const BroadPhaseStats& st = bp.stats();
    state.counters["entries"] = static_cast<double>(frames[0].size());
    state.counters["pairs/step"] = static_cast<double>(pairs) / static_cast<double>(state.iterations());
    state.counters["cell"] = st.cell_size;
    state.counters["cell_refs"] = st.cell_references;
    state.counters["aabb_tests"] = st.pair_tests;
    state.counters["oversize"] = st.oversize_dynamic + st.oversize_static;
}
BENCHMARK(BM_BroadPhase)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BruteForce(benchmark::State& state) {
    const auto frames = makeFrames(static_cast<int>(state.range(0)));
    std::vector<BroadPhasePair> out;
    std::size_t f = 0;
    for (auto _ : state) {
        computePairsBruteForce(frames[f].data(), frames[f].size(), out);
        benchmark::DoNotOptimize(out.data());
        f = (f + 1) % frames.size();
    }
}
BENCHMARK(BM_BruteForce)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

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

BENCHMARK_MAIN();
