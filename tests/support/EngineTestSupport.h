#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/scene/Engine.h"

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
  // The one object at an absolute path of the active scene, inactive ones too.
  SceneObject& find(const std::string& path) {
    const std::vector<SceneObject*> found = scene().find_path(path);
    if (found.size() != 1) throw std::runtime_error("no one object at " + path);
    return *found.front();
  }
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

// A fresh folder "<prefix>-XXXXXX" under the run's scratch folder (MT_TEST_TMP, which
// tests/CMakeLists.txt sets; else TMPDIR or /tmp), removed with its contents at the end.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "test") {
    std::string base = "/tmp";
    for (const char* var : {"MT_TEST_TMP", "TMPDIR"}) {
      const char* v = std::getenv(var);
      if (v && *v) {
        base = v;
        break;
      }
    }
    std::error_code ec;
    std::filesystem::create_directories(base, ec);
    std::string templ = base + "/" + prefix + "-XXXXXX";
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed in " + base);
    path_ = buf.data();
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string file(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline void expect_near(const glm::vec3& got, const glm::vec3& want, double tolerance = 1e-4) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

}  // namespace engine::testing
