/*
 * Builds a ground map of a run as it goes. Each frame the hierarchy is walked, objects that count
 * as movers are picked out, and their positions are added to one path per object, thinned so that
 * straight stretches keep only their ends. Gaps in an object's presence split its path into
 * separate runs. Both observer callbacks first compare the active scene and its load count with
 * the stored ones, since the coordinates of one load mean nothing in the next.
 */
#include "RunTrack.h"

#include <algorithm>
#include <cmath>

#include "platform/motion/NavAgent.h"
#include "platform/motion/VehicleController.h"
#include "platform/motion/WalkToTarget.h"
#include "platform/ui/Canvas.h"

namespace app {

using engine::SceneObject;

namespace {

// Positions closer than this (world units) are one point of a path.
constexpr float kSamePoint = 1e-4f;
constexpr float kReach = 1e6f;

// The order of the tests matters: a Canvas cuts off its whole branch before the visit, while the
// activity test comes after it, so an inactive object is visited but its children are not.
void visit_ground(SceneObject& object, const std::function<void(SceneObject&)>& visit) {
  if (object.get_component<engine::Canvas>()) return;
  visit(object);
  if (!object.active_in_hierarchy()) return;
  for (std::size_t i = 0; i < object.child_count(); ++i) visit_ground(object.child(i), visit);
}

bool walked(const RunContext& context, const SceneObject& object) {
  const auto& w = context.walked();
  return std::any_of(w.begin(), w.end(), [&](const auto& r) { return r.get() == &object; });
}

// The first match wins: an object tagged "Player" counts as the player even if it carries a
// vehicle controller.
std::optional<Mover> mover_of(const RunContext& context, const SceneObject& object) {
  if (object.compare_tag("Player")) return Mover::Player;
  if (object.compare_tag("PlayerVehicle") || object.get_component<engine::VehicleController>()) {
    return Mover::Vehicle;
  }
  if (object.get_component<engine::NavAgent>() || object.get_component<engine::WalkToTarget>() ||
      walked(context, object)) {
    return Mover::Walker;
  }
  return std::nullopt;
}

// Where the player is: the first active object tagged "Player", else the player's vehicle.
std::optional<glm::vec2> player_place(const RunContext& context) {
  const engine::Scene* scene = context.engine().active_scene();
  if (!scene) return std::nullopt;
  std::optional<glm::vec2> at;
  if (const SceneObject* player = scene->find_with_tag("Player")) {
    at = ground(player->transform().position());
  } else if (const engine::VehicleController* vehicle = context.player_vehicle()) {
    at = ground(vehicle->object().transform().position());
  }
  if (at && !within_reach(*at)) at.reset();
  return at;
}

}  // namespace

glm::vec2 ground(const glm::vec3& world) { return {world.x, world.z}; }

bool within_reach(glm::vec2 point) {
  // False for NaN too.
  return std::abs(point.x) <= kReach && std::abs(point.y) <= kReach;
}

void for_each_ground_object(const engine::Scene& scene,
                            const std::function<void(SceneObject&)>& visit) {
  for (std::size_t i = 0; i < scene.root_count(); ++i) visit_ground(scene.root(i), visit);
}

void RunTrack::extend(std::vector<glm::vec2>& run, glm::vec2 point) {
  // Compared with the last kept point, not the last position seen, so slow movement is not lost:
  // at 0.00006 units a frame the first step is dropped and the second, 0.00012 away, is kept.
  if (!run.empty() &&
      glm::all(glm::lessThan(glm::abs(point - run.back()), glm::vec2(kSamePoint)))) {
    return;
  }
  if (run.size() >= 2) {
    // With (0,0), (1,0) in the run, adding (2,0) gives a cross product of 0 and a positive dot
    // product, so the run becomes (0,0), (2,0). Adding (0.5,0) instead gives a negative dot
    // product, and the turning point stays. Scaling the tolerance by both lengths makes it a limit
    // on the angle, whatever the step size.
    const glm::vec2 before = run[run.size() - 1] - run[run.size() - 2];
    const glm::vec2 now = point - run.back();
    const float cross = before.x * now.y - before.y * now.x;
    // Straight on: the last point lies on the line from the one before to this one.
    if (std::abs(cross) <= kSamePoint * glm::length(before) * glm::length(now) &&
        glm::dot(before, now) > 0) {
      run.back() = point;
      return;
    }
  }
  run.push_back(point);
}

void RunTrack::follow_scene(const engine::Engine& engine) {
  const std::string& name = engine.active_scene_name();
  const int load = engine.loaded_count(name);
  if (name == scene_ && load == scene_load_) return;
  scene_ = name;
  scene_load_ = load;
  paths_.clear();
  for (Failure& f : failures_) f.at.reset();
}

// The name and the kind of mover are taken when the object is first recorded and do not change
// afterwards.
void RunTrack::record(SceneObject& object, Mover mover) {
  auto it = std::find_if(paths_.begin(), paths_.end(),
                         [&](const Path& p) { return p.object.get() == &object; });
  if (it == paths_.end()) {
    paths_.push_back({engine::Ref<SceneObject>(object), object.name(), mover, {}, false});
    it = std::prev(paths_.end());
  }
  const glm::vec2 at = ground(object.transform().position());
  // Ending the run here keeps a line from being drawn across the gap when the object comes back
  // within reach.
  if (!within_reach(at)) {
    it->moving_now = false;
    return;
  }
  // A new path starts with `moving_now` false, so `runs` has an entry before `back()` is called
  // below.
  if (!it->moving_now) it->runs.emplace_back();
  extend(it->runs.back(), at);
  it->moving_now = true;
}

void RunTrack::frame_ran(const RunContext& context) {
  const engine::Engine& engine = context.engine();
  const engine::Scene* scene = engine.active_scene();
  if (!scene) return;
  follow_scene(engine);
  std::vector<const SceneObject*> seen;
  for_each_ground_object(*scene, [&](SceneObject& object) {
    if (!object.active_in_hierarchy()) return;
    if (const auto mover = mover_of(context, object)) {
      record(object, *mover);
      seen.push_back(&object);
    }
  });
  // Objects not recorded this frame, such as deactivated ones, keep their path, but their next
  // position opens a new run.
  for (Path& p : paths_) {
    if (std::find(seen.begin(), seen.end(), p.object.get()) == seen.end()) p.moving_now = false;
  }
}

void RunTrack::step_failed(const RunContext& context, const Step& step, double t) {
  // Done before the failure is stored: otherwise, after a scene change, the next frame would clear
  // the place of this failure along with the older ones.
  if (context.engine().active_scene()) follow_scene(context.engine());
  const std::string what = step.expectation ? step.expectation->expected() : step.kind + " step";
  failures_.push_back({t, step.line, what, player_place(context)});
}

}  // namespace app
