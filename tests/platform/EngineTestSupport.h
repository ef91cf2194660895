#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace engine::testing {

// Scenes built by C++ functions, for tests that need scene changes.
class FunctionSceneSource : public SceneSource {
 public:
  using Builder = std::function<std::vector<std::unique_ptr<SceneObject>>()>;

  void add(std::string name, Builder builder = {}) {
    scenes_[std::move(name)] = std::move(builder);
  }

  std::vector<std::string> scene_names() const override {
    std::vector<std::string> out;
    for (const auto& [name, _] : scenes_) out.push_back(name);
    return out;
  }
  bool has_scene(std::string_view name) const override {
    return scenes_.find(std::string(name)) != scenes_.end();
  }
  std::vector<std::unique_ptr<SceneObject>> build_scene(const std::string& name) override {
    const Builder& b = scenes_.at(name);
    return b ? b() : std::vector<std::unique_ptr<SceneObject>>{};
  }

 private:
  std::map<std::string, Builder> scenes_;
};

// What test components noted, in order, while a NotingTest runs.
inline std::vector<std::string>*& noted_events() {
  static std::vector<std::string>* events = nullptr;
  return events;
}
inline void note(const std::string& event) {
  if (std::vector<std::string>* events = noted_events()) events->push_back(event);
}

// A fixture whose `events` collect every note() made during its test.
struct NotingTest : ::testing::Test {
  void SetUp() override { noted_events() = &events; }
  void TearDown() override { noted_events() = nullptr; }
  std::vector<std::string> events;
};

// An engine with an empty active scene named "Test".
struct TestScene {
  TestScene() : source(std::make_shared<FunctionSceneSource>()) {
    source->add("Test");
    engine.set_scene_source(source);
    engine.open_scene("Test");
  }
  Scene& scene() { return *engine.active_scene(); }
  SceneObject& create(std::string name) { return scene().create_object(std::move(name)); }
  // Runs frames of `dt` seconds (60 per second by default).
  void run(int frames, double dt = 1.0 / 60.0) {
    for (int i = 0; i < frames; ++i) engine.frame(dt);
  }
  void run_seconds(double seconds, double dt = 1.0 / 60.0) {
    run(static_cast<int>(seconds / dt + 0.5), dt);
  }

  Engine engine;
  std::shared_ptr<FunctionSceneSource> source;
};

}  // namespace engine::testing
