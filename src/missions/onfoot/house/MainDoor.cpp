/*
 * Drives a door through one animator integer: entering writes `value`, and leaving starts a
 * sequence that later writes 0.
 */
#include "missions/onfoot/house/MainDoor.h"

#include "platform/scene/SceneObject.h"

namespace {

constexpr double kCloseSeconds = 3;

}  // namespace

// Replaces a reference set in the scene, and must run before the first trigger event uses it.
void MainDoor::start() { MainDoorAnim = object().get_component_in_parent<engine::Animator>(); }

// Since 0 is what closing writes, `value` needs a non-zero setting in the scene to tell open from
// closed.
void MainDoor::on_trigger_enter(engine::Collider&) { MainDoorAnim->set_integer("MainDoor", value); }

// Each leaving closes the door 3 s later, even when something has walked in again since.
void MainDoor::on_trigger_exit(engine::Collider&) { start_sequence(CloseLater()); }

engine::Sequence MainDoor::CloseLater() {
  co_await engine::wait_seconds(kCloseSeconds);
  MainDoorAnim->set_integer("MainDoor", 0);
}

template <>
const engine::Registered engine::Registration<MainDoor>::registered =
    engine::register_component<MainDoor>("MainDoor")
        .field("MainDoorAnim", &MainDoor::MainDoorAnim, engine::Private)
        .field("value", &MainDoor::value);
