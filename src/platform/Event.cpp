/*
 * Calls a stored set of handlers with one value. invoke() runs the bindings first, each a method
 * name on a target component, and then the listeners, both in stored order.
 */
#include "Event.h"

#include "Component.h"

namespace engine {

void Event::add_listener(std::function<void()> listener) {
  listeners_.push_back([listener = std::move(listener)](const Value&) { listener(); });
}

void Event::invoke(const Value& value) const {
  // Copies: a handler may rebind or clear this event.
  const EventBindings bindings = bindings_;
  const std::vector<Listener> listeners = listeners_;
  for (const EventBinding& b : bindings) {
    Component& target = *b.target;
    ValueList args;
    if (b.arg) {
      args.push_back(*b.arg);
    } else if (!value.is_null()) {
      // The value is passed on only when the first method found takes exactly one parameter;
      // otherwise the call has no arguments.
      const auto methods = target.type().find_methods(b.method);
      if (!methods.empty() && methods.front()->params.size() == 1) args.push_back(value);
    }
    call_method(target, b.method, args);
  }
  for (const Listener& l : listeners) l(value);
}

}  // namespace engine
