/*
 * Keeps a task's progress in `currentValue` and uses the slider as a display: `starttask` copies
 * the value to it and reads it back just for the log.
 */
#include "missions/onfoot/levelsetup/levelthingsworking.h"

#include <string>

#include "core/session/HUD_PopupManager.h"
#include "platform/scene/Engine.h"

namespace {

constexpr float kStep = 0.05f;

}  // namespace

// One step a press: in single precision twenty steps make 1.0000001, never exactly 1, so the
// task is done at 1 or more.
void levelthingsworking::starttask() {
  // Once the value is full, further presses return here and the finish below is not repeated. A
  // cleared `a` blocks the task at any progress.
  if (!a || currentValue >= 1) return;
  currentValue += kStep;
  // Hidden on each counted press, the finishing one included, so the call that shows the controls
  // has to come after this one.
  HUD_PopupManager::Instance->onhideControl();
  slide->set_value(currentValue);
  engine().log().info(std::to_string(currentValue) + " " + std::to_string(slide->value()));
  // From 0, the 19th press gives about 0.95 and stops here; the 20th passes 1 and goes on to the
  // finish.
  if (currentValue < 1) return;
  HUD_PopupManager::Instance->onshowcontrol();
  playtask->object().set_active(false);
  slide->object().set_active(false);
  workinganim->set_active(false);
}

template <>
const engine::Registered engine::Registration<levelthingsworking>::registered =
    engine::register_component<levelthingsworking>("levelthingsworking")
        .field("feder", &levelthingsworking::feder)
        .field("workinganim", &levelthingsworking::workinganim)
        .field("playtask", &levelthingsworking::playtask)
        .field("slide", &levelthingsworking::slide)
        .field("currentValue", &levelthingsworking::currentValue)
        .field("a", &levelthingsworking::a)
        .field("b", &levelthingsworking::b)
        .method("starttask", &levelthingsworking::starttask);
