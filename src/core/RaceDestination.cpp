/*
 * Calls Failed on the level session when a collider tagged Rival enters the trigger; other bodies
 * are only logged. start() has to run first, as it finds the session by tag and throws when no
 * object has that tag.
 */
#include "core/RaceDestination.h"

#include "core/LevelManager.h"
#include "platform/Engine.h"

void RaceDestination::start() {
  engine::SceneObject* holder = engine().active_scene()->find_with_tag("LevelManager");
  if (!holder) throw engine::MissingReference("no scene object tagged LevelManager");
  LM = holder->get_component<LevelManager>();
}

void RaceDestination::on_trigger_enter(engine::Collider& other) {
  engine().log().info(other.object().name());
  if (other.object().compare_tag("Rival")) LM->Failed();
}

struct RaceDestinationFields {
  static bool Register() {
    engine::register_component<RaceDestination>("RaceDestination")
        .field("LM", &RaceDestination::LM, engine::Private);
    return true;
  }
};

static const bool registered = RaceDestinationFields::Register();
