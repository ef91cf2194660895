/*
 * Registers the screen whose button at position 0 carries level 9.
 */
#include "progression/levelmanager1.h"

template <>
const engine::Registered engine::Registration<levelmanager1>::registered =
    register_level_number_screen<levelmanager1>("levelmanager1");
