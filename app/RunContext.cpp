/*
 * Finds objects, components and templates for the steps of a run, and keeps the inputs that last
 * beyond one step. Object lookups ask the engine for its active scene at each call, so they follow
 * a change of scene; object() and component() turn a miss into a StepProblem. Walks, driving and
 * joystick values are held as state until apply_lasting_inputs brings them to the scene, one
 * frame's worth per call.
 */
#include "RunContext.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/content/AssetDb.h"
#include "platform/motion/VehicleController.h"
#include "platform/ui/Joystick.h"

namespace app {

using engine::SceneObject;

std::vector<SceneObject*> ActiveSceneScope::find_path(std::string_view path) const {
  const engine::Scene* scene = engine_.active_scene();
  return scene ? scene->find_path(path) : std::vector<SceneObject*>{};
}

// A miss is reported in `problem`, not thrown, so the caller has to check `found`.
ActiveSceneScope::TemplateLookup ActiveSceneScope::find_template(std::string_view name) const {
  TemplateLookup lookup;
  lookup.found = engine_.find_template(name);
  if (!lookup.found) lookup.problem = "no template named '" + std::string(name) + "'";
  return lookup;
}

// reader_ is built from scope_, so the class must declare scope_ first: members are initialised in
// declaration order.
RunContext::RunContext(engine::Engine& engine, const engine::YamlDocument& doc, NoteSink note)
    : engine_(engine),
      scope_(engine),
      reader_(doc, scope_, engine.service<engine::AssetDb>()),
      note_(std::move(note)) {}

std::vector<SceneObject*> RunContext::objects(const std::string& path) const {
  return scope_.find_path(path);
}

SceneObject& RunContext::object(const std::string& path) const {
  const auto found = objects(path);
  if (found.empty()) throw StepProblem("no object at " + path + " in the active scene");
  if (found.size() > 1) {
    throw StepProblem("the path " + path + " matches " + std::to_string(found.size()) +
                      " objects in the active scene; it must name exactly one");
  }
  return *found.front();
}

engine::Component& RunContext::component(SceneObject& object, const engine::TypeInfo& type) const {
  engine::Component* found = object.find_component(type);
  if (!found) {
    throw StepProblem(object.path() + " has no " + type.display_name() +
                      " component (it has: " + engine::component_names(object) + ")");
  }
  return *found;
}

// Leaves walked_ alone, so an object stays listed there after its walk ends.
void RunContext::stop_walk(const SceneObject& object) {
  std::erase_if(walks_, [&](const Walk& w) { return w.object.get() == &object; });
}

// A new walk replaces the object's current one, while walked_ lists the object once however often
// it walks.
void RunContext::walk(SceneObject& object, const glm::vec3& to, double speed) {
  stop_walk(object);
  walks_.push_back({engine::Ref<SceneObject>(object), to, speed});
  if (std::none_of(walked_.begin(), walked_.end(),
                   [&](const engine::Ref<SceneObject>& w) { return w.get() == &object; })) {
    walked_.emplace_back(object);
  }
}

int RunContext::log_count(std::string_view text) const {
  const auto it = log_counts_.find(text);
  return it == log_counts_.end() ? 0 : it->second;
}

// The first active vehicle with a player tag wins; without one, a sole active vehicle is taken.
// Two untagged ones give null, as neither can be preferred.
engine::VehicleController* RunContext::player_vehicle() const {
  const engine::Scene* scene = engine_.active_scene();
  if (!scene) return nullptr;
  std::vector<engine::VehicleController*> active;
  for (engine::VehicleController* v : scene->find_components<engine::VehicleController>()) {
    if (v->active_and_enabled()) active.push_back(v);
  }
  for (engine::VehicleController* v : active) {
    bool tagged = false;
    engine::for_each_object_in(v->object(), [&](SceneObject& o) {
      tagged = tagged || o.compare_tag("PlayerVehicle") || o.compare_tag("Player");
    });
    if (tagged) return v;
  }
  return active.size() == 1 ? active.front() : nullptr;
}

void RunContext::apply_lasting_inputs() {
  const double dt = engine_.time().delta_time();
  std::erase_if(walks_, [&](const Walk& w) {
    SceneObject* o = w.object.get();
    if (!o) return true;
    const glm::vec3 from = o->transform().position();
    const glm::vec3 left = w.to - from;
    const double distance = glm::length(left);
    const double stride = w.speed * dt;
    // With speed 2 and a frame of 0.5 the stride is 1: from 3 away the object covers a third of
    // `left`, and from 1 or less it lands exactly on the target. This also keeps a zero distance
    // out of the division below.
    if (distance <= stride) {
      o->transform().set_position(w.to);
      return true;
    }
    o->transform().set_position(from + left * static_cast<float>(stride / distance));
    return false;
  });
  if (drive_) {
    // Looked up afresh each frame; with no vehicle the input is skipped but drive_ stays set.
    if (engine::VehicleController* v = player_vehicle()) {
      v->set_input(drive_->throttle, drive_->steer, drive_->brake);
    }
  }
  if (joystick_) {
    if (const engine::Scene* scene = engine_.active_scene()) {
      for (engine::Joystick* j : scene->find_components<engine::Joystick>()) {
        if (j->active_and_enabled()) j->set_axes(joystick_->x, joystick_->y);
      }
    }
  }
}

}  // namespace app
