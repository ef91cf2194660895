/*
 * Caches three components of one tagged object at start, which therefore has to carry them
 * together.
 */
#include "core/session/Level1.h"

#include "core/session/GameManager.h"
#include "core/session/HUD_PopupManager.h"
#include "platform/scene/Engine.h"
#include "progression/levelmanager.h"

void Level1::start() {
  engine::SceneObject* holder = engine().active_scene()->find_with_tag("GameManager");
  if (!holder) throw engine::MissingReference("no scene object tagged GameManager");
  gameManager = holder->get_component<GameManager>();
  // This is the lowercase levelmanager from progression, a different type from the LevelManager
  // that GameManager refers to.
  levelManager = holder->get_component<levelmanager>();
  hudPopupManager = holder->get_component<HUD_PopupManager>();
}

template <>
const engine::Registered engine::Registration<Level1>::registered =
    engine::register_component<Level1>("Level1");
