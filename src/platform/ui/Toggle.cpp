/*
 * Stores a switch's state and raises its event on a change, either in the caller's step or in one
 * of its own.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Canvas.h"

namespace engine {

void Toggle::set_is_on(bool on) {
  if (on == is_on_) return;
  // Stored before the event, so a listener that sets the same state again returns at once.
  is_on_ = on;
  if (in_running_scene(*this)) on_value_changed.invoke(Value(on));
}

void Toggle::set_by_player(bool on) {
  run_step(this, "onValueChanged", [&] { set_is_on(on); });
}

template <>
const Registered Registration<Toggle>::registered =
    register_component<Toggle>("Toggle")
        .property("isOn", &Toggle::is_on, &Toggle::set_is_on)
        .field("onValueChanged", &Toggle::on_value_changed)
        .method("SetIsOnWithoutNotify", &Toggle::set_is_on_without_notify);

}  // namespace engine
