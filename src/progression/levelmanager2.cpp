/*
 * Registers the screen whose button at position 3 carries level 8.
 */
#include "progression/levelmanager2.h"

template <>
const engine::Registered engine::Registration<levelmanager2>::registered =
    register_level_number_screen<levelmanager2>("levelmanager2");
