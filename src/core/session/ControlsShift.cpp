/*
 * Toggles the scene object that holds the sit-in button, so whatever else sits on that object goes
 * with it. Both methods are registered by name, and SitIn must be set before either is called.
 */
#include "core/session/ControlsShift.h"

#include "platform/scene/SceneObject.h"

void ControlsShift::ShowButton() { SitIn->object().set_active(true); }

void ControlsShift::HideButton() { SitIn->object().set_active(false); }

template <>
const engine::Registered engine::Registration<ControlsShift>::registered =
    engine::register_component<ControlsShift>("ControlsShift")
        .field("SitIn", &ControlsShift::SitIn)
        .field("PlayerControls", &ControlsShift::PlayerControls)
        .field("VehicleCanvas", &ControlsShift::VehicleCanvas)
        .method("ShowButton", &ControlsShift::ShowButton)
        .method("HideButton", &ControlsShift::HideButton);
