/*
 * Registers an empty component under the name "bath".
 */
#include "missions/onfoot/levelsetup/bath.h"

template <>
const engine::Registered engine::Registration<bath>::registered =
    engine::register_component<bath>("bath");
