/*
 * Registers a component that has no fields or methods.
 */
#include "missions/driving/cameras/cameraplaychk.h"

template <>
const engine::Registered engine::Registration<cameraplaychk>::registered =
    engine::register_component<cameraplaychk>("cameraplaychk");
