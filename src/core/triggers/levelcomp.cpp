#include "core/triggers/levelcomp.h"

#include "core/session/GameManager.h"

void levelcomp::start() { GameManager::Instance->onSuccess(); }

template <>
const engine::Registered engine::Registration<levelcomp>::registered =
    engine::register_component<levelcomp>("levelcomp");
