#include "progression/levelmanager.h"

#include "economy/playertexturechange.h"
#include "platform/scene/Engine.h"

engine::Shared<levelmanager> levelmanager::instance;

void levelmanager::setLevel(int selectedLevel) {
  engine::Engine& game = engine::Engine::current();
  if (game.prefs().get_int(kOpenLevelKey) < selectedLevel) return;
  game.prefs().set_int(kChosenLevelKey, selectedLevel);
  game.load_scene("Loading");
}

// The reward goes through the live money holder, as every money change of a mission does.
void levelmanager::UpdateLevel(int levelNo) {
  engine::PreferenceStore& prefs = engine::Engine::current().prefs();
  if (prefs.get_int(kOpenLevelKey) >= levelNo) return;
  playertexturechange& holder = *playertexturechange::instance;
  holder.moneyAmount += kNewLevelReward;
  prefs.set_int(kMoneyKey, holder.moneyAmount);
  prefs.set_int(kOpenLevelKey, levelNo);
}

int levelmanager::GetLevel() { return engine::Engine::current().prefs().get_int(kChosenLevelKey); }

template <>
const engine::Registered engine::Registration<levelmanager>::registered =
    engine::register_component<levelmanager>("levelmanager")
        .field("level", &levelmanager::level)
        .field("levelIcons", &levelmanager::levelIcons)
        .field("container1", &levelmanager::container1)
        .field("lockImage", &levelmanager::lockImage)
        .field("loadscreen", &levelmanager::loadscreen)
        .method("setLevel", &levelmanager::setLevel)
        .method("UpdateLevel", &levelmanager::UpdateLevel)
        .method("GetLevel", &levelmanager::GetLevel);
