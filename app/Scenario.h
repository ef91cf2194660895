#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/YamlDocument.h"
#include "platform/store/PreferenceStore.h"

namespace engine {
class Engine;
class SceneSource;
}  // namespace engine

namespace app {

class RunContext;

// What a step can check against the content before the run starts: assets, and values whose
// kind the registry declares and that do not point into a scene.
struct CheckContext {
  engine::Engine& engine;
  const engine::YamlDocument& doc;
};

// What a step does, read and checked from its file.
class Action {
 public:
  virtual ~Action() = default;
  // Throws LoadError for a mistake that the content reveals before the run.
  virtual void check(const CheckContext&) const {}
  // Throws on a problem found at run time (no object at the path, a value that does not fit).
  virtual void run(RunContext& context) const = 0;
};

// What an expectation saw, and whether that is what it expected.
struct Observation {
  bool held = false;
  std::string seen;
};

class Expectation {
 public:
  virtual ~Expectation() = default;
  virtual void check(const CheckContext&) const {}
  // How the expectation reads in messages: "/Canvas/PopCanvas active false".
  virtual std::string expected() const = 0;
  // Throws on a problem found at run time; the runner reports it as what was seen.
  virtual Observation observe(RunContext& context) const = 0;
};

// A named stretch of a run, from its step to the next part's step (or the run's end), so that
// a long run can be read, and played, a chapter at a time. Its time and line are its step's.
struct Part {
  std::string name;   // a word: letters, digits, '-' and '_'
  std::string title;  // may be empty
};

struct Step {
  double at = 0;
  int line = 0;
  std::string kind;  // the step's key as written: "press", "expect", ...
  std::unique_ptr<Action> action;
  std::unique_ptr<Expectation> expectation;  // set instead of `action` for "expect"
  std::optional<Part> part;                  // set instead of either for "part"
};

// Input that is wrong but does not come from a file (a scene named on the command line).
class BadInput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A scripted run, as read from a scenario file.
struct Scenario {
  // The longest run and the fastest frame rate a file may ask for, so that no input makes
  // the runner work for hours.
  static constexpr double kMaxSeconds = 3600;
  static constexpr int kMaxFps = 1000;
  // A background load may take up to the frames of the longest run at the fastest rate.
  static constexpr int kMaxLoadFrames = static_cast<int>(kMaxSeconds) * kMaxFps;

  std::shared_ptr<const engine::YamlDocument> doc;
  std::string scene = "Splash";
  engine::YamlNode scene_node;  // where the scene was named, when the file names it
  std::vector<std::pair<std::string, engine::PreferenceValue>> prefs;
  bool rewarded_ready = false;
  int fps = 60;
  std::uint32_t seed = 1;
  std::optional<double> run;
  int load_frames = 5;  // frames a background scene load takes
  std::vector<Step> steps;

  // `run`, or 1 s after the last step.
  double run_seconds() const;
  // The steps that start parts, in file order (which is also their order in time).
  std::vector<const Step*> parts() const;

  // Throw LoadError ("FILE:LINE:COLUMN: message") for anything that does not meet the format.
  static Scenario read_file(const std::filesystem::path& path, std::string display_name);
  static Scenario parse(std::shared_ptr<const engine::YamlDocument> doc);

  // What the content reveals before the run: the first scene exists, and the component types,
  // fields and operations that steps name are known. Throws LoadError, or BadInput for a scene
  // that was not named in the file.
  void check(engine::Engine& engine, const engine::SceneSource& scenes) const;
};

// A value of the `prefs` map: a plain integer is an int, a number with a point or an exponent a
// float, anything else (or anything quoted) a string.
engine::PreferenceValue read_preference(const engine::YamlDocument& doc,
                                        const engine::YamlNode& node);

}  // namespace app
