#pragma once

#include <cstddef>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ScenarioRunner.h"

namespace app {

// Who moved along a path: the player on foot (tag "Player"), a vehicle (a VehicleController,
// or tag "PlayerVehicle") or a walking character (a NavAgent or WalkToTarget, or an object
// that walk steps moved).
enum class Mover { Player, Vehicle, Walker };

// The point of a world position on the ground: x east, y north (the world's z).
glm::vec2 ground(const glm::vec3& world);
// Whether a map can show the point: finite and within a million units of the origin, which
// no level reaches; farther points would leave nothing else to see.
bool within_reach(glm::vec2 point);

// Visits the scene's objects in hierarchy order, leaving out the widgets (an object with a
// Canvas and everything under it is on the screen, not the ground) and what lies inside an
// inactive object. An inactive object is visited itself: it may be shown next (a checkpoint
// to come), while what it holds is put away (the content of a level not being played).
void for_each_ground_object(const engine::Scene& scene,
                            const std::function<void(engine::SceneObject&)>& visit);

// Where a run went, on the ground (x east, y north for the world's z), in the scene that is
// active: the paths of the players, vehicles and walking characters, and where the player was
// when steps failed. A scene change starts the record of the new scene afresh; failures met
// in an earlier scene stay listed without a place.
class RunTrack : public RunObserver {
 public:
  struct Path {
    engine::Ref<engine::SceneObject> object;
    std::string name;
    Mover mover = Mover::Walker;
    // Runs of positions while the object was active; a new run starts when it comes back.
    std::vector<std::vector<glm::vec2>> runs;
    bool moving_now = false;  // active at the last frame, so the last run goes on
  };
  struct Failure {
    double t = 0;
    int line = 0;
    std::string what;  // the expectation as written, or the kind of step
    std::optional<glm::vec2> at;
  };

  void frame_ran(const RunContext& context) override;
  void step_failed(const RunContext& context, const Step& step, double t) override;

  const std::vector<Path>& paths() const { return paths_; }
  const std::vector<Failure>& failures() const { return failures_; }

  // Adds a position to a run, dropping what a straight line through it says already.
  static void extend(std::vector<glm::vec2>& run, glm::vec2 point);

 private:
  // Starts afresh when another scene (or another load of the same one) has become active.
  void follow_scene(const engine::Engine& engine);
  void record(engine::SceneObject& object, Mover mover);

  std::string scene_;
  int scene_load_ = 0;
  std::vector<Path> paths_;
  std::vector<Failure> failures_;
};

}  // namespace app
