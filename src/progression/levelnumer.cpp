/*
 * Registers a component with no fields or methods under its name.
 */
#include "progression/levelnumer.h"

template <>
const engine::Registered engine::Registration<levelnumer>::registered =
    engine::register_component<levelnumer>("levelnumer");
