#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace engine {

// A push button. A press is one step: it runs the event's scene-file bindings, then the
// listeners added at run time; an exception in any of them ends the press with a line in the
// developer log, and the next press works as usual.
class Button : public Component {
 public:
  bool interactable = true;
  Event on_click;
  Event on_down;
  Event on_up;

  // Whether a player can press the button now: its object is active in the hierarchy, the
  // button is enabled and interactable, and no canvas on or above its object is disabled.
  bool pressable() const;

  // A click, pointer press or pointer release. Each runs its event only if the button is
  // pressable and returns whether it did (also when a listener then failed).
  bool click();
  bool pointer_down();
  bool pointer_up();

 private:
  bool press(const Event& event, std::string_view step);
};

}  // namespace engine
