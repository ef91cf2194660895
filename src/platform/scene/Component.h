#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Entity.h"
#include "platform/scene/Registry.h"
#include "platform/time/Sequence.h"

namespace engine {

class Engine;
class SceneObject;
class Scheduler;

// Base of every behaviour attached to a scene object. A component type implements only the
// notifications it needs, as public member functions with these exact names; the engine finds
// them when the type is registered and calls nothing else:
//
//   on_create()            once, when the object is first active (after its scene is read)
//   on_enable() / on_disable()
//   start()                once, before the component's first physics step or frame
//   update() / late_update() / fixed_update()
//   on_trigger_enter(Collider& other) / on_trigger_stay(...) / on_trigger_exit(...)
//   on_contact(const Contact& contact)
//   on_became_visible() / on_became_invisible()
//   on_gui()
//   on_destroy()           once, before the component is freed (only if on_create ran)
//
// Each call is one step: an exception thrown inside it (a missing reference, an index out of
// range) ends that call, is written to the developer log, and play goes on.
class Component : public Entity, public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  ~Component() override;

  // The owning object; throws MissingReference once the component is destroyed.
  SceneObject& object() const;
  Ref<SceneObject> object_ref() const;
  // The type as registered ("LevelManager"); the C++ name for unregistered types.
  const TypeInfo& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy of a scene.
  bool active_and_enabled() const;

  template <class T>
  T* get_component() const;

  // Timed sequences owned by this component; see Sequence.
  SequenceHandle start_sequence(Sequence sequence);
  void stop_all_sequences();

  // Scheduled calls: `call` runs once after `delay` s, or every `interval` s from `first` s on,
  // until cancelled, the component is destroyed or its scene ends. Deactivating the object
  // does not cancel them. `name` identifies them for cancel_invoke and is_invoking.
  void invoke(std::string name, double delay, std::function<void()> call);
  void invoke_repeating(std::string name, double first, double interval,
                        std::function<void()> call);
  void cancel_invoke();
  void cancel_invoke(std::string_view name);
  bool is_invoking(std::string_view name) const;

  Engine& engine() const;

 private:
  friend class SceneObject;
  friend class Engine;
  friend class Scheduler;
  friend class CallList;

  struct Invocation {
    std::string name;
    SequenceHandle handle;
  };
  Sequence run_invocation(std::function<void()> call, double first, double interval, bool repeat);

  SceneObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;           // on_create has run
  bool enabled_notified_ = false;  // on_enable has run without a matching on_disable
  bool started_ = false;
  bool start_queued_ = false;
  bool retiring_ = false;  // its last notifications are running or done
  std::int32_t call_index_[4] = {-1, -1, -1, -1};
  std::uint32_t sequence_head_ = 0xffffffffu;
  std::vector<Invocation> invocations_;
};

// A static shared instance (`static Shared<LevelManager> instance;`). Unlike Ref, it keeps the
// component's memory alive after its scene ends, so later scenes can still read its fields;
// alive() tells whether the component is still in play.
template <class T>
class Shared {
 public:
  Shared() = default;
  Shared(T* component) { *this = component; }
  Shared& operator=(T* component) {
    ptr_ = component ? std::static_pointer_cast<T>(component->shared_from_this()) : nullptr;
    return *this;
  }
  bool has_value() const { return ptr_ != nullptr; }
  bool alive() const { return ptr_ && !ptr_->destroyed(); }
  T* get() const { return ptr_.get(); }
  T* operator->() const {
    if (!ptr_) throw MissingReference("unset " + readable_type_name(typeid(T)) + " instance");
    return ptr_.get();
  }
  T& operator*() const { return *operator->(); }
  void reset() { ptr_.reset(); }

 private:
  std::shared_ptr<T> ptr_;
};

// Writes the error of a failed step to the developer log with the component and object named.
void report_step_error(const Component* component, std::string_view step, std::string_view what);

// Runs one step, ending it (and logging) on any exception. Returns whether it completed.
template <class F>
bool run_step(const Component* component, std::string_view step, F&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    report_step_error(component, step, e.what());
    return false;
  }
}

}  // namespace engine
