#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ValueReader.h"
#include "platform/scene/Engine.h"

namespace engine {
class VehicleController;
}  // namespace engine

namespace app {

// A step that cannot be carried out in the state the run is in: no object at its path, no
// such component. The runner reports it with the step's line and counts it as failed.
class StepProblem : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The objects of the active scene, for `{ref: PATH}` in step values.
class ActiveSceneScope : public engine::ReferenceScope {
 public:
  explicit ActiveSceneScope(engine::Engine& engine) : engine_(engine) {}
  std::vector<engine::SceneObject*> find_path(std::string_view path) const override;
  TemplateLookup find_template(std::string_view name) const override;
  std::string where() const override { return "in the active scene"; }

 private:
  engine::Engine& engine_;
};

// What the vehicle controller of the player is given each frame.
struct DriveInput {
  float throttle = 0;
  float steer = 0;
  float brake = 0;
};

// What actions and expectations work on while the run goes: the engine, the active scene's
// objects, and the inputs that last over several frames (walks, driving, the joystick).
class RunContext {
 public:
  using NoteSink = std::function<void(const std::string&)>;

  RunContext(engine::Engine& engine, const engine::YamlDocument& doc, NoteSink note);

  engine::Engine& engine() const { return engine_; }
  // Reads step values by their declared kinds, references into the active scene.
  const engine::ValueReader& reader() const { return reader_; }
  // A remark on the timeline (a press that had no effect).
  void note(const std::string& text) const { note_(text); }

  // Every object at the absolute path in the active scene.
  std::vector<engine::SceneObject*> objects(const std::string& path) const;
  // The one object at the path; throws StepProblem when there is none or several.
  engine::SceneObject& object(const std::string& path) const;
  // The object's component of the type; throws StepProblem when it has none.
  engine::Component& component(engine::SceneObject& object, const engine::TypeInfo& type) const;
  template <class T>
  T& component(const std::string& path) const {
    return static_cast<T&>(component(object(path), engine::type_info_of<T>()));
  }

  // Ends a walk of the object (it has been placed).
  void stop_walk(const engine::SceneObject& object);
  // Moves the object toward `to` at `speed` units per second of scaled time, from this frame
  // on, until it arrives or another move or walk of it.
  void walk(engine::SceneObject& object, const glm::vec3& to, double speed);
  // Every object a walk step has moved, in the order they were first walked.
  const std::vector<engine::Ref<engine::SceneObject>>& walked() const { return walked_; }
  void drive(const DriveInput& input) { drive_ = input; }
  void joystick(float x, float y) { joystick_ = {x, y}; }

  // The vehicle controller that takes the player's driving: the active one whose object or a
  // descendant is tagged "PlayerVehicle" or "Player", else the only active one; null if none.
  engine::VehicleController* player_vehicle() const;
  // Developer log lines seen since the run started, by text: the runner counts them as they
  // are written, so that the log itself need not keep every line of a long run.
  void count_log_line(const std::string& text) { ++log_counts_[text]; }
  int log_count(std::string_view text) const;

  // Applies the inputs that last: walks advance by this frame's scaled time, the driving input
  // goes to the player's vehicle and the joystick axes to every active joystick.
  void apply_lasting_inputs();

 private:
  struct Walk {
    engine::Ref<engine::SceneObject> object;
    glm::vec3 to;
    double speed;
  };
  struct Axes {
    float x, y;
  };

  engine::Engine& engine_;
  ActiveSceneScope scope_;
  engine::ValueReader reader_;
  NoteSink note_;
  std::vector<Walk> walks_;
  std::vector<engine::Ref<engine::SceneObject>> walked_;
  std::optional<DriveInput> drive_;
  std::optional<Axes> joystick_;
  std::map<std::string, int, std::less<>> log_counts_;
};

}  // namespace app
