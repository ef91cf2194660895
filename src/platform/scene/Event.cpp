/*
 * Dispatches an event, first to operations of bound components by name through call_method, then
 * to the run-time listeners.
 */
#include "platform/scene/Event.h"

#include "platform/scene/Component.h"

namespace engine {

Event::ListenerId Event::add_listener(std::function<void()> listener) {
  // The wrapper drops the value, so both kinds of listener share one list.
  return add_listener([listener = std::move(listener)](const Value&) { listener(); });
}

Event::ListenerId Event::add_listener(Listener listener) {
  listeners_.push_back({next_id_, std::move(listener)});
  return next_id_++;
}

void Event::remove_listener(ListenerId id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void Event::invoke(const Value& value) const {
  // Copies: a handler may rebind or clear this event.
  const EventBindings bindings = bindings_;
  const std::vector<Entry> listeners = listeners_;
  for (const EventBinding& b : bindings) {
    Component& target = *b.target;
    ValueList args;
    if (b.arg) {
      args.push_back(*b.arg);
    } else if (!value.is_null()) {
      const auto methods = target.type().find_methods(b.method);
      // Only the first overload is inspected: unless it takes exactly one parameter, the value is
      // dropped and the call goes out without arguments.
      if (!methods.empty() && methods.front()->params.size() == 1) args.push_back(value);
    }
    call_method(target, b.method, args);
  }
  for (const Entry& e : listeners) e.listener(value);
}

}  // namespace engine
