/*
 * Raises a flag on the shared CheckPointSystem when the scene calls the registered method; nothing
 * here lowers it again.
 */
#include "missions/onfoot/dilouguebol.h"

#include "core/checkpoints/CheckPointSystem.h"

void dilouguebol::skipdilouge() { CheckPointSystem::instance->isskipsilougue = true; }

static const auto registration = engine::register_component<dilouguebol>("dilouguebol")
                                     .method("skipdilouge", &dilouguebol::skipdilouge);
