#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Money granted the first time a level is opened by play.
inline constexpr int kNewLevelReward = 2000;

// The first level-number screen; its static operations are the game's level bookkeeping.
class levelmanager : public engine::Component {
 public:
  // Never assigned by the game.
  static engine::Shared<levelmanager> instance;

  int level = 1;
  std::vector<std::shared_ptr<engine::Sprite>> levelIcons;
  engine::Ref<engine::SceneObject> container1;
  std::shared_ptr<engine::Sprite> lockImage;
  engine::Ref<engine::SceneObject> loadscreen;

  static void setLevel(int selectedLevel);
  static void UpdateLevel(int levelNo);
  static int GetLevel();
};
