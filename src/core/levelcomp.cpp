/*
 * Reports success to the shared GameManager as soon as it starts.
 */
#include "core/levelcomp.h"

#include "core/GameManager.h"

void levelcomp::start() { GameManager::Instance->onSuccess(); }

static const auto registration = engine::register_component<levelcomp>("levelcomp");
