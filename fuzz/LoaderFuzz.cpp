// Feeds arbitrary bytes to the scene loader as a scene file (engine and game components alike),
// and plays what loads for a few frames: nothing may crash, hang or exhaust memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/content/AssetDb.h"
#include "platform/content/SceneFileLoader.h"
#include "platform/content/YamlDocument.h"
#include "platform/scene/Engine.h"

namespace {

class FuzzScene : public engine::SceneSource {
 public:
  FuzzScene(std::string_view text, engine::Engine& engine) : text_(text), engine_(engine) {}

  std::vector<std::string> scene_names() const override { return {"Fuzz"}; }
  bool has_scene(std::string_view name) const override { return name == "Fuzz"; }
  std::vector<std::unique_ptr<engine::SceneObject>> build_scene(const std::string&) override {
    const auto doc = engine::YamlDocument::parse(text_, "fuzz.yaml");
    return engine::SceneFileLoader::load(
        doc, engine::SceneFileLoader::FileKind::Scene, engine_.service<engine::AssetDb>(),
        [](std::string_view) {
          return engine::ReferenceScope::TemplateLookup{nullptr, "no templates here"};
        });
  }

 private:
  std::string_view text_;
  engine::Engine& engine_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Engine e;
  e.timeline().set_retain(false);
  e.service<engine::AssetDb>().add_material("Body", {});
  auto source = std::make_shared<FuzzScene>(text, e);
  e.set_scene_source(source);
  // A file that does not load is reported in the developer log and leaves no scene.
  if (!e.open_scene("Fuzz")) return 0;
  for (int i = 0; i < 3; ++i) e.frame(1.0 / 60);
  return 0;
}
