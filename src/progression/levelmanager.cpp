#include "progression/levelmanager.h"

#include "economy/playertexturechange.h"
#include "platform/scene/Engine.h"
#include "progression/PrefKeys.h"

engine::Shared<levelmanager> levelmanager::instance;

void levelmanager::setLevel(int selectedLevel) {
  if (pref::get(pref::kOpenLevel) < selectedLevel) return;
  pref::set(pref::kChosenLevel, selectedLevel);
  engine::Engine::current().load_scene("Loading");
}

// The reward goes through the live money holder, as every money change of a mission does.
void levelmanager::UpdateLevel(int levelNo) {
  if (pref::get(pref::kOpenLevel) >= levelNo) return;
  playertexturechange& holder = *playertexturechange::instance;
  holder.moneyAmount += kNewLevelReward;
  pref::set(pref::kMoneyAmount, holder.moneyAmount);
  pref::set(pref::kOpenLevel, levelNo);
}

int levelmanager::GetLevel() { return pref::get(pref::kChosenLevel); }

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
