#include "core/triggers/levelcomp.h"

#include "core/session/GameManager.h"
#include "core/session/LevelManager.h"

// The level is won for good: the session's timer running out must not lose it afterwards.
void levelcomp::start() {
  LevelManager::EndCurrentSession();
  GameManager::Instance->onSuccess();
}

template <>
const engine::Registered engine::Registration<levelcomp>::registered =
    engine::register_component<levelcomp>("levelcomp");
