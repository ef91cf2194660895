// Feeds arbitrary bytes to the runner as a scenario file and, when it reads, plays it for at most
// two seconds against the shipped content: a bad scenario is reported, never a crash or a hang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string_view>

#include "RunOutput.h"
#include "Scenario.h"
#include "ScenarioRunner.h"
#include "platform/content/ContentDirectory.h"
#include "platform/content/YamlDocument.h"
#include "platform/scene/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    auto doc = std::make_shared<const engine::YamlDocument>(
        engine::YamlDocument::parse(text, "fuzz.yaml"));
    app::Scenario scenario = app::Scenario::parse(doc);
    scenario.run = std::min(scenario.run_seconds(), 2.0);
    scenario.fps = std::min(scenario.fps, 30);

    engine::Engine e;
    auto content = engine::ContentDirectory::install(e, MT_FUZZ_CONTENT_DIR);
    std::ostringstream out;
    app::RunOutput output(out, false, &out);
    app::ScenarioRunner(e, content, scenario, output).run();
  } catch (const engine::LoadError&) {
  } catch (const app::BadInput&) {
  }
  return 0;
}
