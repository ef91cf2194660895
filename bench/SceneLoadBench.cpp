// Scene file loading benchmark.
//
//   BM_ParseSceneText/N   YAML text of N objects to a checked document (limits, unique keys)
//   BM_LoadScene/N        that document to object trees: objects, components, fields,
//                         references resolved by path, a button binding per object
//
// Each object has a placement, a Text, a Button bound to a neighbour and a reference field.

#include <benchmark/benchmark.h>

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

SceneFileLoader::TemplateFinder no_templates() {
  return [](std::string_view) { return ReferenceScope::TemplateLookup{nullptr, "none"}; };
}

void BM_ParseSceneText(benchmark::State& state) {
  const std::string text = scene_text(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(YamlDocument::parse(text, "bench.yaml"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseSceneText)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LoadScene(benchmark::State& state) {
  Engine e;
  const auto doc = YamlDocument::parse(scene_text(static_cast<int>(state.range(0))), "bench.yaml");
  const auto templates = no_templates();
  for (auto _ : state) {
    auto roots = SceneFileLoader::load(doc, SceneFileLoader::FileKind::Scene, e.service<AssetDb>(),
                                       templates);
    benchmark::DoNotOptimize(roots);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadScene)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
