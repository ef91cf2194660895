/*
 * Registers a component that exposes no fields or methods to scenes.
 */
#include "progression/nextvehiclesc.h"

template <>
const engine::Registered engine::Registration<nextvehiclesc>::registered =
    engine::register_component<nextvehiclesc>("nextvehiclesc");
