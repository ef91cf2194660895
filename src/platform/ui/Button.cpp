/*
 * Routes the three kinds of press through one gate: each public call passes its own event and step
 * name to press, which tests pressable and then invokes the event inside run_step.
 */
#include "platform/ui/Button.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

bool Button::pressable() const {
  return interactable && active_and_enabled() && ui_visible(object());
}

bool Button::click() { return press(on_click, "onClick"); }
bool Button::pointer_down() { return press(on_down, "onDown"); }
bool Button::pointer_up() { return press(on_up, "onUp"); }

bool Button::press(const Event& event, std::string_view step) {
  // Tested once, before the step begins, so press does not look again if a listener disables the
  // button while the event is running.
  if (!pressable()) return false;
  run_step(this, step, [&] { event.invoke(); });
  return true;
}

template <>
const Registered Registration<Button>::registered = register_component<Button>("Button")
                                                        .field("interactable",
                                                               &Button::interactable)
                                                        .field("onClick", &Button::on_click)
                                                        .field("onDown", &Button::on_down)
                                                        .field("onUp", &Button::on_up);

}  // namespace engine
