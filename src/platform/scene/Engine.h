#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/CallList.h"
#include "platform/scene/Component.h"
#include "platform/scene/DevLog.h"
#include "platform/scene/EngineService.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Timeline.h"
#include "platform/store/PreferenceStore.h"
#include "platform/time/GameTime.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Sequence.h"

namespace engine {

// Supplies the scenes of the build by name (the content's scene list).
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  virtual std::vector<std::string> scene_names() const = 0;
  virtual bool has_scene(std::string_view name) const = 0;
  // The scene's root objects, detached and fully built, references resolved.
  virtual std::vector<std::unique_ptr<SceneObject>> build_scene(const std::string& name) = 0;
};

// A scene loading in the background: progress climbs to 0.9 over several frames; the scene
// replaces the current one at the end of the frame in which loading completes, once
// activation is allowed.
class AsyncLoad {
 public:
  const std::string& scene() const { return scene_; }
  float progress() const { return progress_; }
  bool done() const { return done_; }
  bool allow_activation = true;

 private:
  friend class Engine;
  std::string scene_;
  float progress_ = 0;
  int frames_ = 0;
  bool done_ = false;
};

// The headless engine: owns the active scene, the clock, the scheduler, the developer log, the
// timeline and the services, and runs frames in one fixed order (see frame()).
class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of the running game (the most recently created one still alive).
  static Engine& current();
  static Engine* current_or_null();

  GameTime& time() { return time_; }
  DevLog& log() { return log_; }
  Timeline& timeline() { return timeline_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  // The preference store: in memory until the runner installs a file-backed one. Every write
  // goes on the timeline.
  PreferenceStore& prefs() { return *prefs_; }
  void set_prefs(std::unique_ptr<PreferenceStore> store);

  template <class S>
  S& service();
  template <class S>
  S* find_service() const;

  // ---- scenes
  void set_scene_source(std::shared_ptr<SceneSource> source) { source_ = std::move(source); }
  SceneSource* scene_source() const { return source_.get(); }
  // Replaces the current scene at once: the runner's first scene. Called from game code (during
  // a frame or a scene start) it becomes an ordinary request, since the scene may not end under
  // a running step.
  bool open_scene(const std::string& name);
  // Requests a scene change at the end of the frame; the last request of a frame wins.
  void load_scene(std::string name);
  void reload_scene();
  std::shared_ptr<AsyncLoad> load_scene_async(std::string name);
  Scene* active_scene() const { return scene_.get(); }
  const std::string& active_scene_name() const;
  int loaded_count(std::string_view scene) const;
  // Frames a background load takes before it completes (default 5).
  void set_async_load_frames(int frames) { async_load_frames_ = frames < 1 ? 1 : frames; }
  void quit();
  bool quit_requested() const { return quit_requested_; }

  // ---- objects
  // Destroys the object (with its subtree) at the end of this frame, or `delay` s of scaled
  // time later.
  void destroy(SceneObject& object, double delay = 0);
  void destroy(Component& component);
  // Copies an object tree into the active scene (under `parent` when given).
  SceneObject& instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject& instantiate(const SceneObject& original, const glm::vec3& position,
                           const glm::quat& rotation, SceneObject* parent = nullptr);
  // A template by name, through the resolver the content loader installs.
  void set_template_resolver(std::function<std::shared_ptr<Template>(std::string_view)> r) {
    template_resolver_ = std::move(r);
  }
  std::shared_ptr<Template> find_template(std::string_view name) const;

  // ---- frames
  // Called at the start of each frame, before physics: the scenario's input.
  void set_input_hook(std::function<void()> hook) { input_hook_ = std::move(hook); }
  // Runs one frame of `unscaled_delta` seconds.
  void frame(double unscaled_delta);

 private:
  friend class Component;
  friend class SceneObject;
  friend class Scene;

  void activate_component(Component& c);
  void deactivate_component(Component& c);
  void enable_component(Component& c);
  void disable_component(Component& c);
  void join_calls(Component& c);
  void leave_calls(Component& c);
  void run_pending_starts();
  // Runs its start now if it is due, as before any notification reaches it.
  void start_component(Component& c);
  void physics_steps();
  void run_destroys();
  // Stops a component's sequences and sends its last notifications (disable, destroy).
  void retire_component(Component& c);
  // Returns whether it retired any component that was still in play.
  bool retire_tree(SceneObject& object);
  void destroy_tree_now(SceneObject& object);
  void destroy_component_now(Component& c);
  void run_scene_change();
  void end_scene();
  bool start_scene(const std::string& name);
  void update_async_loads();
  std::pair<double, std::int64_t> clock() const;
  void register_service(std::size_t index, std::unique_ptr<EngineService> s);
  static std::size_t next_service_index();
  template <class S>
  static std::size_t service_index();

  GameTime time_;
  DevLog log_;
  Timeline timeline_;
  Random random_;
  std::unique_ptr<PreferenceStore> prefs_;
  Scheduler scheduler_;
  CallList fixed_calls_, update_calls_, late_calls_, gui_calls_;
  std::vector<Ref<Component>> pending_starts_;

  std::vector<std::unique_ptr<EngineService>> services_by_index_;
  std::vector<EngineService*> services_in_order_;

  std::shared_ptr<SceneSource> source_;
  std::unique_ptr<Scene> scene_;
  std::optional<std::string> requested_scene_;
  std::vector<std::shared_ptr<AsyncLoad>> async_loads_;
  int async_load_frames_ = 5;
  std::map<std::string, int, std::less<>> loaded_counts_;
  bool quit_requested_ = false;
  bool busy_ = false;  // a frame or a scene start is running
  std::function<std::shared_ptr<Template>(std::string_view)> template_resolver_;

  struct DelayedDestroy {
    double due;
    std::uint64_t order;
    Ref<SceneObject> object;
    // Heap order: the earliest due (then the first requested) on top.
    static bool later(const DelayedDestroy& a, const DelayedDestroy& b) {
      return a.due > b.due || (a.due == b.due && a.order > b.order);
    }
  };
  std::vector<Ref<SceneObject>> pending_destroys_;
  std::vector<Ref<Component>> pending_component_destroys_;
  std::vector<DelayedDestroy> delayed_destroys_;
  std::uint64_t destroy_order_ = 0;

  std::function<void()> input_hook_;
  Engine* previous_ = nullptr;
};

template <class S>
std::size_t Engine::service_index() {
  static const std::size_t index = next_service_index();
  return index;
}

template <class S>
S& Engine::service() {
  const std::size_t index = service_index<S>();
  if (index < services_by_index_.size() && services_by_index_[index]) {
    return static_cast<S&>(*services_by_index_[index]);
  }
  auto created = std::make_unique<S>(*this);
  S& ref = *created;
  register_service(index, std::move(created));
  return ref;
}

template <class S>
S* Engine::find_service() const {
  const std::size_t index = service_index<S>();
  if (index < services_by_index_.size()) return static_cast<S*>(services_by_index_[index].get());
  return nullptr;
}

// Shorthands for game code, on the current engine.
inline GameTime& game_time() { return Engine::current().time(); }
inline DevLog& dev_log() { return Engine::current().log(); }
inline PreferenceStore& prefs() { return Engine::current().prefs(); }
inline void destroy(SceneObject& object, double delay = 0) {
  Engine::current().destroy(object, delay);
}

}  // namespace engine
