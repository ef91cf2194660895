/*
 * Raises a flag on the shared `CheckPointSystem::instance` and does nothing more; a repeated press
 * while the flag is still set changes nothing.
 */
#include "missions/onfoot/levelsetup/dilouguebol.h"

#include "core/checkpoints/CheckPointSystem.h"

void dilouguebol::skipdilouge() { CheckPointSystem::instance->isskipsilougue = true; }

template <>
const engine::Registered engine::Registration<dilouguebol>::registered =
    engine::register_component<dilouguebol>("dilouguebol")
        .method("skipdilouge", &dilouguebol::skipdilouge);
