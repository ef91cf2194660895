// Scene file loading benchmark.
//
//   BM_YamlCppParse/N     the same text parsed by yaml-cpp alone, the reference the loader is
//                         measured against
//   BM_ParseSceneText/N   YAML text of N objects to a checked document (limits, unique keys)
//   BM_LoadScene/N        that document to object trees: objects, components, fields,
//                         references resolved by path, a button binding per object
//   BM_ReadScene/N        text to object trees, as a scene is read each time it loads
//
// Each object has a placement, a Text, a Button bound to a neighbour and a reference field. The
// counters give the heap a parsed document holds (doc_bytes) and the heap a read holds once its
// document and finished trees are both in memory (held_bytes), both also per object; the
// process's peak is measured on `missiontown check` of such a scene.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <string>

#include "platform/content/AssetDb.h"
#include "platform/content/SceneFileLoader.h"
#include "platform/content/YamlDocument.h"
#include "platform/scene/Engine.h"

using namespace engine;

namespace {

// Laid out by hand, line by line as the YAML it writes.
// clang-format off
std::string scene_text(int objects) {
  std::string text = "objects:\n  - name: Canvas\n    components: [{type: Canvas}]\n    children:\n";
  for (int i = 0; i < objects; ++i) {
    const std::string name = "Item" + std::to_string(i);
    const std::string other = "/Canvas/Item" + std::to_string((i + 1) % objects);
    text += "      - name: " + name + "\n        position: [" + std::to_string(i) +
            ", 0, 1.5]\n        rotation: [0, 90, 0]\n        components:\n"
            "          - {type: Text, fields: {text: \"Item " + std::to_string(i) + "\"}}\n"
            "          - type: Button\n            fields:\n              onClick:\n"
            "                - {target: {ref: " + other + ", component: AudioSource}, call: Play}\n"
            "          - {type: AudioSource, fields: {clip: Click}}\n"
            "          - {type: WalkToTarget, fields: {target: {ref: " + other + "}}}\n";
  }
  return text;
}
// clang-format on

// 100,000 objects take 44 MB of text, past what a content file may hold.
YamlLimits large_limits() {
  YamlLimits limits;
  limits.max_bytes = std::size_t{64} << 20;
  limits.max_nodes = 50'000'000;
  return limits;
}

SceneFileLoader::TemplateFinder no_templates() {
  return [](std::string_view) { return ReferenceScope::TemplateLookup{nullptr, "none"}; };
}

// Small blocks in the heap's arenas and large ones mapped on their own.
std::size_t heap_in_use() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void per_object(benchmark::State& state, const char* name, double bytes) {
  state.counters[name] = bytes;
  state.counters[std::string(name) + "_per_object"] = bytes / static_cast<double>(state.range(0));
}

void BM_YamlCppParse(benchmark::State& state) {
  const std::string text = scene_text(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(YAML::Load(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_YamlCppParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ParseSceneText(benchmark::State& state) {
  const std::string text = scene_text(static_cast<int>(state.range(0)));
  const YamlLimits limits = large_limits();
  for (auto _ : state) benchmark::DoNotOptimize(YamlDocument::parse(text, "bench.yaml", limits));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  const std::size_t before = heap_in_use();
  const YamlDocument doc = YamlDocument::parse(text, "bench.yaml", limits);
  per_object(state, "doc_bytes", static_cast<double>(heap_in_use() - before));
}
BENCHMARK(BM_ParseSceneText)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_LoadScene(benchmark::State& state) {
  Engine e;
  const auto doc = YamlDocument::parse(scene_text(static_cast<int>(state.range(0))), "bench.yaml",
                                       large_limits());
  const auto templates = no_templates();
  for (auto _ : state) {
    auto roots = SceneFileLoader::load(doc, SceneFileLoader::FileKind::Scene, e.service<AssetDb>(),
                                       templates);
    benchmark::DoNotOptimize(roots);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadScene)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_ReadScene(benchmark::State& state) {
  Engine e;
  const std::string text = scene_text(static_cast<int>(state.range(0)));
  const YamlLimits limits = large_limits();
  const auto templates = no_templates();
  std::size_t held = 0;
  for (auto _ : state) {
    const std::size_t before = heap_in_use();
    const auto doc = YamlDocument::parse(text, "bench.yaml", limits);
    auto roots = SceneFileLoader::load(doc, SceneFileLoader::FileKind::Scene, e.service<AssetDb>(),
                                       templates);
    held = std::max(held, heap_in_use() - before);
    benchmark::DoNotOptimize(roots);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  per_object(state, "held_bytes", static_cast<double>(held));
}
BENCHMARK(BM_ReadScene)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
