#pragma once

#include <cstdint>
#include <exception>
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

// Where a component is in its life. Only the engine moves it on, in one section of Engine.cpp:
//   Attached -> Created    its object is first active in a scene: on_create
//   Created  -> Enabled    enabled on an active object: on_enable; its start is due
//   Enabled  -> Started    start, before its first physics step, frame or notification
//   Enabled  -> Created    disabled before it started: on_disable; it starts once enabled again
//   Started  -> Disabled   disabled, or its object deactivated: on_disable
//   Disabled -> Started    enabled again: on_enable
//   any      -> Retiring   destroyed, or its scene ends: on_disable if enabled, then on_destroy
//                          if created; nothing can start or re-enable it any more
//   Retiring -> Destroyed  freed; references to it read as missing
enum class Life : std::uint8_t {
  Attached,
  Created,
  Enabled,
  Started,
  Disabled,
  Retiring,
  Destroyed
};

// Base of every behaviour attached to a scene object. A component type implements only the
// notifications it needs, as public member functions with these exact names; the engine finds
// them when the type is registered and calls nothing else:
//
//   on_create()            once, when the object is first active (after its scene is read)
//   on_enable() / on_disable()
//   start()                once, before its first physics step, frame or other notification
//   update() / late_update() / fixed_update()
//   on_trigger_enter(Collider& other) / on_trigger_stay(...) / on_trigger_exit(...)
//   on_contact(const Contact& contact)
//   on_became_visible() / on_became_invisible()
//   on_animator_ik(int layer)  each frame, while an Animator on the object is in play: the
//                          animation's limb-placement pass (see Animator)
//   on_gui()
//   on_destroy()           once, before the component is freed (only if on_create ran)
//
// Each call is one step (see run_step): an exception thrown inside it (a missing reference, an
// index out of range) ends that call, is written to the developer log, and play goes on.
class Component : public Entity, public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  ~Component() override;

  // The owning object; throws MissingReference once the component is destroyed.
  SceneObject& object() const;
  Ref<SceneObject> object_ref() const;
  // The type as registered ("LevelManager"); the C++ name for unregistered types.
  const TypeInfo& type() const { return *type_; }
  Life life() const { return destroyed() ? Life::Destroyed : life_; }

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

  struct Invocation {
    std::string name;
    SequenceHandle handle;
  };
  Sequence run_invocation(std::string name, std::function<void()> call, double first,
                          double interval, bool repeat);
  void schedule(std::string name, double first, double interval, bool repeat,
                std::function<void()> call);

  SceneObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;  // the designer's flag; whether it is in play follows from life_
  Life life_ = Life::Attached;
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

// Writes the error of a failed step to the developer log, as "Type.step on /path: what".
void report_step_error(const Component* component, std::string_view step, std::exception_ptr error);

// The boundary of one step: a notification, a per-frame call, a button press, a scheduled call
// or a step of a timed sequence. Whatever it throws ends that step alone and is written to the
// developer log with the component and its object named; play goes on. Returns whether the
// step completed.
template <class F>
bool run_step(const Component* component, std::string_view step, F&& fn) {
  try {
    fn();
    return true;
  } catch (...) {
    report_step_error(component, step, std::current_exception());
    return false;
  }
}

}  // namespace engine
