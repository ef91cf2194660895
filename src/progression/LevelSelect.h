#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

// The level select screen of the driving courses: one lock, price and best time per level
// index, bought with coins; an unlocked level is chosen for the vehicle panel. It also keeps the
// night-mode switch.
class LevelSelect : public engine::Component {
 public:
  static engine::Shared<LevelSelect> instance;

  std::vector<engine::Ref<engine::SceneObject>> Locks;
  engine::Ref<engine::Text> TotalCoins;
  std::vector<int> levelValues;
  engine::Ref<engine::SceneObject> Shop;
  engine::Ref<engine::SceneObject> LevelSelectMenu;
  engine::Ref<engine::SceneObject> CarSelectMenu;
  engine::Ref<engine::Toggle> nightMode;
  std::vector<engine::Ref<engine::Text>> bestTime;

  void start();

  void SelectLevel(int id);
  void SetNightMode();

 private:
  engine::Sequence StoreNightMode();
};
