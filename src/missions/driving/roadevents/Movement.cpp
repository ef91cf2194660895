/*
 * Registers the two settings by name so that scenes can supply them.
 */
#include "missions/driving/roadevents/Movement.h"

template <>
const engine::Registered engine::Registration<Movement>::registered =
    engine::register_component<Movement>("Movement")
        .field("speed", &Movement::speed)
        .field("moveJoy", &Movement::moveJoy);
