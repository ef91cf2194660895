/*
 * Opens a panel and funnels its three choices into `Choose`, which hands the mode to the
 * `MobileControls` service and resets the time scale. The choice methods take no argument and are
 * registered by name, each passing on its own mode.
 */
#include "missions/onfoot/levelsetup/switchcontrols.h"

#include "platform/motion/MobileControls.h"
#include "platform/scene/Engine.h"

// Just activates the panel: time is not stopped here, nor does `Choose` hide the panel again.
void switchcontrols::controls() { controlpopup->set_active(true); }

void switchcontrols::ChangeControl1() { Choose(engine::MobileControlMode::Buttons); }
void switchcontrols::ChangeControl2() { Choose(engine::MobileControlMode::Tilt); }
void switchcontrols::ChangeControl3() { Choose(engine::MobileControlMode::SteeringWheel); }

void switchcontrols::Choose(engine::MobileControlMode mode) {
  engine().service<engine::MobileControls>().set_mode(mode);
  // Sets normal speed whatever the scale was before, so a choice also ends a pause made with a
  // scale of 0.
  engine().time().set_time_scale(1);
}

template <>
const engine::Registered engine::Registration<switchcontrols>::registered =
    engine::register_component<switchcontrols>("switchcontrols")
        .field("controlpopup", &switchcontrols::controlpopup)
        .method("controls", &switchcontrols::controls)
        .method("ChangeControl1", &switchcontrols::ChangeControl1)
        .method("ChangeControl2", &switchcontrols::ChangeControl2)
        .method("ChangeControl3", &switchcontrols::ChangeControl3);
