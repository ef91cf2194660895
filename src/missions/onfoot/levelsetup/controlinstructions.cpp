/*
 * Reads the mobile control mode once, at start, and activates the one help object that matches it.
 * The other two are left as the scene has them, so they have to begin inactive, and a mode chosen
 * later is not followed here.
 */
#include "missions/onfoot/levelsetup/controlinstructions.h"

#include "platform/motion/MobileControls.h"
#include "platform/scene/Engine.h"

void controlinstructions::start() {
  switch (engine().service<engine::MobileControls>().mode()) {
    case engine::MobileControlMode::Buttons:
      btncontrol->set_active(true);
      break;
    case engine::MobileControlMode::Tilt:
      tiltcont->set_active(true);
      break;
    case engine::MobileControlMode::SteeringWheel:
      staering->set_active(true);
      break;
  }
}

template <>
const engine::Registered engine::Registration<controlinstructions>::registered =
    engine::register_component<controlinstructions>("controlinstructions")
        .field("btncontrol", &controlinstructions::btncontrol)
        .field("staering", &controlinstructions::staering)
        .field("tiltcont", &controlinstructions::tiltcont);
