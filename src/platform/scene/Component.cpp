/*
 * Gives a component its enable switch, its timed sequences and its named delayed calls, and
 * reports errors thrown in its steps. Enabling goes through the engine, which makes the life
 * changes and sends the notifications. A delayed call is a coroutine owned by the component and
 * run by the scheduler, with its handle kept in invocations_ so that it can be cancelled or
 * queried by name.
 */
#include "platform/scene/Component.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace engine {

Component::~Component() = default;

SceneObject& Component::object() const {
  if (destroyed() || !owner_) {
    throw MissingReference("destroyed " + type().display_name() + " used");
  }
  return *owner_;
}

Ref<SceneObject> Component::object_ref() const {
  return destroyed() ? Ref<SceneObject>() : Ref<SceneObject>(owner_);
}

Engine& Component::engine() const {
  Scene* scene = owner_ && !destroyed() ? owner_->scene() : nullptr;
  // Without a live owner in a scene this falls back to the running engine, which throws if there
  // is none.
  return scene && scene->engine() ? *scene->engine() : Engine::current();
}

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  const Life now = life();
  // An attached component only stores the flag, which the engine reads at activation. This test
  // also comes first because owner_ is null once the component is destroyed.
  if (now == Life::Attached || now == Life::Destroyed || !owner_->active_in_hierarchy()) return;
  Engine& e = engine();
  if (enabled) {
    e.enable_component(*this);
  } else {
    e.disable_component(*this);
  }
}

bool Component::active_and_enabled() const {
  return enabled_ && !destroyed() && owner_ && owner_->active_in_hierarchy();
}

SequenceHandle Component::start_sequence(Sequence sequence) {
  // Retirement has already stopped the component's sequences, so one started from on_disable or
  // on_destroy would escape that stop.
  const bool retiring = life() == Life::Retiring;
  if (retiring || destroyed() || !owner_ || !owner_->active_in_hierarchy()) {
    engine().log().error("Sequence not started: " + type().display_name() + " on " +
                         (owner_ ? owner_->path() : std::string("(no object)")) +
                         (retiring ? " is being destroyed" : " is inactive"));
    return {};
  }
  return engine().scheduler().start(*this, std::move(sequence));
}

void Component::stop_all_sequences() { engine().scheduler().stop_owned_by(*this, true); }

// The name and the call are taken by value so that they live in the coroutine frame across the
// waits.
Sequence Component::run_invocation(std::string name, std::function<void()> call, double first,
                                   double interval, bool repeat) {
  Scheduler& scheduler = engine().scheduler();
  double due = scheduler.scaled_time() + first;
  co_await WaitUntilTime{due};
  while (true) {
    run_step(this, name, call);
    if (!repeat) co_return;
    // Kept on the original grid so that repetition does not drift by frame rounding.
    due += std::max(interval, 1e-6);
    co_await WaitUntilTime{due};
  }
}

void Component::schedule(std::string name, double first, double interval, bool repeat,
                         std::function<void()> call) {
  if (life() >= Life::Retiring) return;  // nothing would be left to call it on
  // Finished calls are dropped here, so repeated one-shot calls do not pile up in the list.
  std::erase_if(invocations_, [](const Invocation& i) { return !i.handle.running(); });
  SequenceHandle handle = engine().scheduler().start(
      *this, run_invocation(name, std::move(call), first, interval, repeat), false);
  invocations_.push_back({std::move(name), handle});
}

void Component::invoke(std::string name, double delay, std::function<void()> call) {
  schedule(std::move(name), delay, 0, false, std::move(call));
}

void Component::invoke_repeating(std::string name, double first, double interval,
                                 std::function<void()> call) {
  schedule(std::move(name), first, interval, true, std::move(call));
}

void Component::cancel_invoke() {
  for (Invocation& i : invocations_) i.handle.stop();
  invocations_.clear();
}

void Component::cancel_invoke(std::string_view name) {
  for (Invocation& i : invocations_) {
    if (i.name == name) i.handle.stop();
  }
  std::erase_if(invocations_, [](const Invocation& i) { return !i.handle.running(); });
}

bool Component::is_invoking(std::string_view name) const {
  return std::any_of(invocations_.begin(), invocations_.end(),
                     [&](const Invocation& i) { return i.name == name && i.handle.running(); });
}

void report_step_error(const Component* component, std::string_view step,
                       std::exception_ptr error) {
  std::string what = "unknown error";
  try {
    // Rethrowing is the way to read the message; anything not derived from std::exception stays an
    // unknown error.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Engine* engine = Engine::current_or_null();
  if (!engine) return;
  std::string where;
  if (component) {
    where = component->type().display_name() + "." + std::string(step);
    // object() throws for a destroyed component, and here that would escape from the handler in
    // run_step.
    if (!component->destroyed()) where += " on " + component->object().path();
  } else {
    where = std::string(step);
  }
  engine->log().error(where + ": " + what);
}

}  // namespace engine
