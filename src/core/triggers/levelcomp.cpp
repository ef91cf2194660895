#include "core/triggers/levelcomp.h"

#include "core/session/GameManager.h"

void levelcomp::start() { GameManager::Instance->onSuccess(); }

static const auto registration = engine::register_component<levelcomp>("levelcomp");
