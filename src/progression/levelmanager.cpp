/*
 * Registers the screen that counts its open levels under "openlevel".
 */
#include "progression/levelmanager.h"

template <>
const engine::Registered engine::Registration<levelmanager>::registered =
    register_level_number_screen<levelmanager>("levelmanager");
