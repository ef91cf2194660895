#include "platform/scene/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
thread_local Engine* g_current = nullptr;

// More physics steps than this in one frame are dropped rather than run late.
constexpr int kMaxPhysicsStepsPerFrame = 100;
// Bounds the chains of notifications that start or destroy further components in one phase.
constexpr int kMaxRounds = 64;

// Sends one of a component's own notifications, if its type has it, as one step.
void notify(Component& c, void (*Hooks::*hook)(Component&), std::string_view step) {
  if (auto fn = c.type().hooks.*hook) run_step(&c, step, [&] { fn(c); });
}
}  // namespace

Engine::Engine()
    : fixed_calls_("fixed_update"),
      update_calls_("update"),
      late_calls_("late_update"),
      gui_calls_("on_gui") {
  previous_ = g_current;
  g_current = this;
  log_.set_clock([this] { return clock(); });
  timeline_.set_clock([this] { return clock(); });
  time_.set_time_scale_listener([this](double scale) {
    timeline_.emit("time_scale", {{"scale", Value(scale)}});
  });
  set_prefs(std::make_unique<PreferenceStore>());
}

void Engine::set_prefs(std::unique_ptr<PreferenceStore> store) {
  prefs_ = std::move(store);
  prefs_->set_listener([this](const PreferenceChange& change) {
    switch (change.kind) {
      case PreferenceChange::Kind::Set: {
        Value value = std::visit([](const auto& v) { return Value(v); }, *change.value);
        timeline_.emit("pref", {{"key", Value(change.key)}, {"value", std::move(value)}});
        break;
      }
      case PreferenceChange::Kind::Erase:
        timeline_.emit("pref", {{"key", Value(change.key)}, {"erased", Value(true)}});
        break;
      case PreferenceChange::Kind::Clear:
        timeline_.emit("prefs_cleared", {{"removed", Value(static_cast<int>(change.removed))}});
        break;
    }
  });
}

Engine::~Engine() {
  Engine* outer = g_current;
  g_current = this;
  end_scene();
  services_in_order_.clear();
  // Services go in reverse order of creation: later ones may use earlier ones.
  for (auto it = services_by_index_.rbegin(); it != services_by_index_.rend(); ++it) it->reset();
  scheduler_.stop_all();
  g_current = outer == this ? previous_ : outer;
}

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

Engine* Engine::current_or_null() { return g_current; }

std::size_t Engine::next_service_index() {
  static std::size_t next = 0;
  return next++;
}

void Engine::register_service(std::size_t index, std::unique_ptr<EngineService> s) {
  if (services_by_index_.size() <= index) services_by_index_.resize(index + 1);
  services_in_order_.push_back(s.get());
  services_by_index_[index] = std::move(s);
}

std::pair<double, std::int64_t> Engine::clock() const {
  return {time_.unscaled_time_, time_.frame_};
}

// ---- the frame ------------------------------------------------------------------------------

// The one frame order of the engine. Everything the game does happens inside one of these
// phases, in this order:
//   1. scenario input (the runner's steps for this frame)
//   2. start calls of components that came to life since the last phase
//   3. physics steps, 0..n at the fixed 0.02 s of scaled time; each: integrate bodies,
//      per-physics-step calls, trigger and contact notifications; then start calls of what
//      came to life in it (one notified before that starts just before its notification)
//   4. per-frame calls
//   5. timed sequences and scheduled calls that are due (next-frame waits, timed waits,
//      conditions)
//   6. the animation pass: the limb-placement calls (on_animator_ik) of every object with an
//      active, enabled Animator
//   7. late per-frame calls
//   8. the GUI pass
//   9. sequences waiting for the end of the frame
//  10. destroys that are due
//  11. background loads advance; the scene change, if any (the last request of the frame wins)
void Engine::frame(double unscaled_delta) {
  Engine* outer = g_current;
  g_current = this;
  busy_ = true;
  if (!(unscaled_delta >= 0)) unscaled_delta = 0;
  ++time_.frame_;
  time_.unscaled_delta_ = unscaled_delta;
  time_.unscaled_time_ += unscaled_delta;
  time_.delta_ = unscaled_delta * time_.time_scale_;
  time_.time_ += time_.delta_;
  scheduler_.set_clock(time_.time_, time_.unscaled_time_);
  for (std::size_t i = 0; i < services_in_order_.size(); ++i) services_in_order_[i]->begin_frame();

  if (input_hook_) input_hook_();
  run_pending_starts();
  physics_steps();
  update_calls_.run();
  scheduler_.run_due();
  for (std::size_t i = 0; i < services_in_order_.size(); ++i) {
    services_in_order_[i]->animation_pass();
  }
  late_calls_.run();
  gui_calls_.run();
  scheduler_.run_end_of_frame();
  run_destroys();
  update_async_loads();
  run_scene_change();

  for (std::size_t i = 0; i < services_in_order_.size(); ++i) services_in_order_[i]->end_frame();
  busy_ = false;
  g_current = outer;
  // One frame's writes are durable together; last, so that a failing commit leaves the engine
  // settled.
  prefs_->commit();
}

void Engine::physics_steps() {
  time_.fixed_accumulator_ += time_.delta_;
  int steps = 0;
  // The margin absorbs rounding in the summed frame times (50 frames of 0.02 s make 50 steps).
  while (time_.fixed_accumulator_ + 1e-9 >= GameTime::kFixedDelta) {
    time_.fixed_accumulator_ -= GameTime::kFixedDelta;
    if (++steps > kMaxPhysicsStepsPerFrame) {
      log_.warning("physics fell behind: dropped " +
                   std::to_string(time_.fixed_accumulator_ / GameTime::kFixedDelta + 1) + " steps");
      time_.fixed_accumulator_ = 0;
      break;
    }
    time_.in_fixed_step_ = true;
    for (std::size_t i = 0; i < services_in_order_.size(); ++i) {
      services_in_order_[i]->before_fixed_update(GameTime::kFixedDelta);
    }
    fixed_calls_.run();
    for (std::size_t i = 0; i < services_in_order_.size(); ++i) {
      services_in_order_[i]->after_fixed_update(GameTime::kFixedDelta);
    }
    time_.in_fixed_step_ = false;
    // Whatever came to life in this step starts before the next one can notify it.
    run_pending_starts();
  }
}

// ---- component life -------------------------------------------------------------------------
// Every change of a component's Life (Component.h) is made in this section.

void Engine::activate_component(Component& c) {
  if (c.life_ == Life::Attached) {
    c.life_ = Life::Created;
    notify(c, &Hooks::on_create, "on_create");
  }
  if (c.active_and_enabled()) enable_component(c);
}

void Engine::deactivate_component(Component& c) {
  disable_component(c);
  scheduler_.stop_owned_by(c, true);
}

void Engine::enable_component(Component& c) {
  Life next;
  if (c.life_ == Life::Created) {
    next = Life::Enabled;
  } else if (c.life_ == Life::Disabled) {
    next = Life::Started;
  } else {
    return;
  }
  c.life_ = next;
  notify(c, &Hooks::on_enable, "on_enable");
  if (c.life_ != next) return;  // disabled again by its own on_enable
  if (next == Life::Started) {
    join_calls(c);
  } else {
    pending_starts_.emplace_back(&c);
  }
}

void Engine::disable_component(Component& c) {
  if (c.life_ == Life::Enabled) {
    c.life_ = Life::Created;
  } else if (c.life_ == Life::Started) {
    c.life_ = Life::Disabled;
  } else {
    return;
  }
  leave_calls(c);
  notify(c, &Hooks::on_disable, "on_disable");
}

void Engine::start_component(Component& c) {
  if (c.life() != Life::Enabled) return;
  c.life_ = Life::Started;
  notify(c, &Hooks::start, "start");
  if (c.life() == Life::Started) join_calls(c);
}

void Engine::retire_component(Component& c) {
  // Once only, and before its last notifications, which may neither start work nor
  // re-enable it: it is freed right after them.
  const Life was = c.life_;
  if (was == Life::Retiring) return;
  c.life_ = Life::Retiring;
  scheduler_.stop_owned_by(c);
  c.invocations_.clear();
  if (was == Life::Enabled || was == Life::Started) {
    leave_calls(c);
    notify(c, &Hooks::on_disable, "on_disable");
  }
  if (was != Life::Attached) notify(c, &Hooks::on_destroy, "on_destroy");
}

void Engine::join_calls(Component& c) {
  const Hooks& h = c.type().hooks;
  const int order = c.type().order;
  if (h.fixed_update) fixed_calls_.add(c, h.fixed_update, order);
  if (h.update) update_calls_.add(c, h.update, order);
  if (h.late_update) late_calls_.add(c, h.late_update, order);
  if (h.on_gui) gui_calls_.add(c, h.on_gui, order);
}

void Engine::leave_calls(Component& c) {
  fixed_calls_.remove(c);
  update_calls_.remove(c);
  late_calls_.remove(c);
  gui_calls_.remove(c);
}

void Engine::run_pending_starts() {
  std::vector<Ref<Component>> batch;
  for (int round = 0; round < kMaxRounds && !pending_starts_.empty(); ++round) {
    batch.clear();
    batch.swap(pending_starts_);
    // Lower orders first; within an order, the order in which the components came to life.
    std::stable_sort(batch.begin(), batch.end(), [](const auto& a, const auto& b) {
      const int oa = a ? a->type().order : 0;
      const int ob = b ? b->type().order : 0;
      return oa < ob;
    });
    // A component enabled twice before it started is listed twice; it starts once.
    for (const Ref<Component>& ref : batch) {
      if (Component* c = ref.get()) start_component(*c);
    }
  }
}

// ---- destruction ----------------------------------------------------------------------------

void Engine::destroy(SceneObject& object, double delay) {
  if (delay > 0) {
    delayed_destroys_.push_back({time_.time_ + delay, destroy_order_++, Ref<SceneObject>(object)});
    std::push_heap(delayed_destroys_.begin(), delayed_destroys_.end(), DelayedDestroy::later);
  } else {
    pending_destroys_.emplace_back(object);
  }
}

void Engine::destroy(Component& component) { pending_component_destroys_.emplace_back(&component); }

void Engine::run_destroys() {
  while (!delayed_destroys_.empty() &&
         delayed_destroys_.front().due <= time_.time_ + Scheduler::kTimeEpsilon) {
    std::pop_heap(delayed_destroys_.begin(), delayed_destroys_.end(), DelayedDestroy::later);
    pending_destroys_.push_back(std::move(delayed_destroys_.back().object));
    delayed_destroys_.pop_back();
  }
  for (int round = 0; round < kMaxRounds; ++round) {
    if (pending_destroys_.empty() && pending_component_destroys_.empty()) break;
    std::vector<Ref<Component>> components;
    components.swap(pending_component_destroys_);
    for (const auto& ref : components) {
      if (Component* c = ref.get()) destroy_component_now(*c);
    }
    std::vector<Ref<SceneObject>> objects;
    objects.swap(pending_destroys_);
    for (const auto& ref : objects) {
      if (SceneObject* o = ref.get()) destroy_tree_now(*o);
    }
  }
}

bool Engine::retire_tree(SceneObject& object) {
  bool retired = false;
  for_each_object_in(object, [&](SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.life_ == Life::Retiring) continue;
      retire_component(c);
      retired = true;
    }
  });
  return retired;
}

void Engine::destroy_component_now(Component& c) {
  retire_component(c);
  SceneObject* owner = c.owner_;
  std::shared_ptr<Component> keep = c.shared_from_this();
  c.invalidate();
  c.owner_ = nullptr;
  if (owner) {
    std::erase_if(owner->components_, [&](const auto& p) { return p.get() == &c; });
  }
}

void Engine::destroy_tree_now(SceneObject& object) {
  retire_tree(object);
  // Freeing the tree clears every anchor in it, so all references read as missing.
  std::unique_ptr<SceneObject> owned = object.detach();
}

// ---- scenes ---------------------------------------------------------------------------------

const std::string& Engine::active_scene_name() const {
  static const std::string none;
  return scene_ ? scene_->name() : none;
}

int Engine::loaded_count(std::string_view scene) const {
  auto it = loaded_counts_.find(scene);
  return it == loaded_counts_.end() ? 0 : it->second;
}

bool Engine::open_scene(const std::string& name) {
  if (busy_) {
    load_scene(name);
    return source_ && source_->has_scene(name);
  }
  Engine* outer = g_current;
  g_current = this;
  busy_ = true;
  const bool ok = start_scene(name);
  busy_ = false;
  g_current = outer;
  return ok;
}

void Engine::load_scene(std::string name) {
  if (source_ && !source_->has_scene(name)) {
    log_.error("Scene '" + name + "' cannot be loaded: it is not in the scene list");
    return;
  }
  requested_scene_ = std::move(name);
}

void Engine::reload_scene() {
  if (scene_) load_scene(scene_->name());
}

std::shared_ptr<AsyncLoad> Engine::load_scene_async(std::string name) {
  auto load = std::make_shared<AsyncLoad>();
  load->scene_ = name;
  if (source_ && !source_->has_scene(name)) {
    // The load never completes; callers that poll it keep waiting rather than crash.
    log_.error("Scene '" + name + "' cannot be loaded: it is not in the scene list");
    return load;
  }
  async_loads_.push_back(load);
  return load;
}

void Engine::update_async_loads() {
  for (auto& load : async_loads_) {
    if (load->frames_ < async_load_frames_) ++load->frames_;
    load->progress_ =
        0.9f * static_cast<float>(load->frames_) / static_cast<float>(async_load_frames_);
    if (load->frames_ >= async_load_frames_ && load->allow_activation) {
      load->progress_ = 1.0f;
      load->done_ = true;
      requested_scene_ = load->scene_;
    }
  }
  std::erase_if(async_loads_, [](const auto& load) { return load->done_; });
}

void Engine::quit() {
  if (!quit_requested_) timeline_.emit("quit");
  quit_requested_ = true;
}

void Engine::run_scene_change() {
  if (!requested_scene_) return;
  const std::string name = std::move(*requested_scene_);
  requested_scene_.reset();
  start_scene(name);
}

bool Engine::start_scene(const std::string& name) {
  if (!source_ || !source_->has_scene(name)) {
    log_.error("Scene '" + name + "' cannot be loaded: it is not in the scene list");
    return false;
  }
  std::vector<std::unique_ptr<SceneObject>> roots;
  try {
    roots = source_->build_scene(name);
  } catch (const std::exception& e) {
    log_.error("Scene '" + name + "' could not be loaded: " + e.what());
    return false;
  }
  end_scene();
  scene_ = std::make_unique<Scene>(this, name);
  ++loaded_counts_[name];
  timeline_.emit("scene", {{"name", Value(name)}});
  // The whole tree exists and is active before the first creation notification, so that one
  // can find any object of the scene; the notifications then run in file order.
  std::vector<SceneObject*> in_file_order;
  for (auto& root : roots) {
    root->parent_ = nullptr;
    root->set_scene_recursive(scene_.get());
    in_file_order.push_back(root.get());
    scene_->roots_.push_back(std::move(root));
  }
  SceneObject::refresh_activity(in_file_order);
  for (std::size_t i = 0; i < services_in_order_.size(); ++i) {
    services_in_order_[i]->scene_started(*scene_);
  }
  return true;
}

void Engine::end_scene() {
  if (!scene_) return;
  for (std::size_t i = 0; i < services_in_order_.size(); ++i) {
    services_in_order_[i]->scene_ending(*scene_);
  }
  // Handlers may reorder, move or add objects, so passes repeat until one finds nothing new.
  for (int round = 0; round < kMaxRounds; ++round) {
    bool retired = false;
    for (std::size_t i = 0; i < scene_->roots_.size(); ++i) {
      retired = retire_tree(*scene_->roots_[i]) || retired;
    }
    if (!retired) break;
  }
  pending_starts_.clear();
  pending_destroys_.clear();
  pending_component_destroys_.clear();
  delayed_destroys_.clear();
  scene_.reset();
}

// ---- copies ---------------------------------------------------------------------------------

SceneObject& Engine::instantiate(const SceneObject& original, SceneObject* parent) {
  if (!scene_) throw std::logic_error("no active scene to copy " + original.name() + " into");
  std::unique_ptr<SceneObject> copy = original.clone();
  return parent ? parent->add_child(std::move(copy)) : scene_->add_root(std::move(copy));
}

SceneObject& Engine::instantiate(const SceneObject& original, const glm::vec3& position,
                                 const glm::quat& rotation, SceneObject* parent) {
  if (!scene_) throw std::logic_error("no active scene to copy " + original.name() + " into");
  std::unique_ptr<SceneObject> copy = original.clone();
  // Placed before it comes to life, so creation handlers see the final placement.
  if (parent) {
    copy->transform().set_local_position(parent->transform().inverse_transform_point(position));
    copy->transform().set_local_rotation(glm::inverse(parent->transform().rotation()) * rotation);
    return parent->add_child(std::move(copy));
  }
  copy->transform().set_local_position(position);
  copy->transform().set_local_rotation(rotation);
  return scene_->add_root(std::move(copy));
}

std::shared_ptr<Template> Engine::find_template(std::string_view name) const {
  return template_resolver_ ? template_resolver_(name) : nullptr;
}

}  // namespace engine
