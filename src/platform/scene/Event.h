#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Registry.h"
#include "platform/scene/Value.h"

namespace engine {

// An event raised by a widget (a button's click, a toggle's change): persistent bindings set
// in the scene file, then listeners added at run time, called in that order. A binding whose
// operation takes one parameter and has no fixed argument receives the event's value.
class Event {
 public:
  using Listener = std::function<void(const Value& value)>;
  using ListenerId = std::uint64_t;

  const EventBindings& bindings() const { return bindings_; }
  void set_bindings(EventBindings bindings) { bindings_ = std::move(bindings); }

  // The id removes just this listener again; one event never reuses an id.
  ListenerId add_listener(std::function<void()> listener);
  ListenerId add_listener(Listener listener);
  // Does nothing for an id already removed. A listener removed while the event runs still
  // runs in that invocation.
  void remove_listener(ListenerId id);
  void remove_all_listeners() { listeners_.clear(); }
  std::size_t listener_count() const { return listeners_.size(); }

  // Runs every binding and listener. A missing target or an error in one of them ends the
  // whole invocation (it is one step), so the exception reaches the caller's step boundary.
  void invoke(const Value& value = Value()) const;

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };
  EventBindings bindings_;
  std::vector<Entry> listeners_;
  ListenerId next_id_ = 1;
};

template <>
struct FieldTraits<Event> {
  static Kind kind() { return {Kind::Event}; }
  static Value to_value(const Event& e) { return Value(e.bindings()); }
  static Event from_value(const Value& v) {
    Event e;
    if (v.is_null()) return e;
    auto bindings = v.get_if<EventBindings>();
    if (!bindings) detail::wrong_kind(v, kind());
    e.set_bindings(*bindings);
    return e;
  }
};

}  // namespace engine
