#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace engine {

// An on/off switch. In a running scene a change of state raises `on_value_changed` with the
// new state (a bool); setting the state it already has raises nothing.
class Toggle : public Component {
 public:
  Event on_value_changed;

  bool is_on() const { return is_on_; }
  // An exception in a listener reaches the caller, whose step it ends.
  void set_is_on(bool on);
  void set_is_on_without_notify(bool on) { is_on_ = on; }
  // As a player sets it: one step of its own, so an exception in a listener ends only this
  // change, with a line in the developer log.
  void set_by_player(bool on);

 private:
  bool is_on_ = false;
};

}  // namespace engine
