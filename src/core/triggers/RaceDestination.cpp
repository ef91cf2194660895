/*
 * Finds the level manager by its tag at start and reports a failure to it when an object tagged
 * "Rival" enters; other objects are only logged.
 */
#include "core/triggers/RaceDestination.h"

#include "core/session/LevelManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

void RaceDestination::start() {
  LM = engine().active_scene()->find_component_with_tag<LevelManager>("LevelManager");
}

void RaceDestination::on_trigger_enter(engine::Collider& other) {
  engine().log().info(other.object().name());
  // Failed ignores the call once the session has been ended.
  if (other.object().compare_tag("Rival")) LM->Failed();
}

template <>
const engine::Registered engine::Registration<RaceDestination>::registered =
    engine::register_component<RaceDestination>("RaceDestination")
        .field("LM", &RaceDestination::LM, engine::Private);
