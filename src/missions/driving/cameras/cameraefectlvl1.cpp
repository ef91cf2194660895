/*
 * Switches `cam` off once at start; `cam` must be set by then.
 */
#include "missions/driving/cameras/cameraefectlvl1.h"

void cameraefectlvl1::start() { cam->set_active(false); }

template <>
const engine::Registered engine::Registration<cameraefectlvl1>::registered =
    engine::register_component<cameraefectlvl1>("cameraefectlvl1")
        .field("cam", &cameraefectlvl1::cam);
