#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"
#include "progression/PrefKeys.h"

// The garage's upgrade screen for the selected vehicle: engine upgrades paid in coins, speed
// and fuel upgrades paid in money, each up to `maxUpgradeLevel`; and the coin packs, which add
// money with a rewarded video.
class UpgradeSystem : public engine::Component {
 public:
  // The selected vehicle's levels, as last loaded or bought.
  int tEngine = 0;
  int tSpeed = 0;
  int tFuel = 0;
  int maxUpgradeLevel = 0;
  engine::Ref<engine::Text> EngineTXT;
  engine::Ref<engine::Text> SpeedTXT;
  engine::Ref<engine::Text> FuelTXT;
  // Entry k: the price from level k to k + 1.
  std::vector<int> enginePrice;
  std::vector<int> speedPrice;
  std::vector<int> fuelPrice;
  engine::Ref<engine::Text> enginePriceText;
  engine::Ref<engine::Text> speedPriceText;
  engine::Ref<engine::Text> fuelPriceText;
  engine::Ref<engine::SceneObject> Shop;
  engine::Ref<engine::Text> mycoins;

  void start();
  void update();

  void EngineUpgrade();
  void SpeedUpgrade();
  void FuelUpgrade();
  void ToggleUpgradeMenu(engine::Ref<engine::SceneObject> target);
  void buycoinsbtn(int amount);
  void LoadUpgrade();

 private:
  // One kind of upgrade: its stored level per vehicle, its prices and texts, and the balance
  // that pays for it.
  struct Kind {
    pref::Family<int> level_key;
    int UpgradeSystem::*level;
    std::vector<int> UpgradeSystem::*prices;
    engine::Ref<engine::Text> UpgradeSystem::*level_text;
    engine::Ref<engine::Text> UpgradeSystem::*price_text;
    bool paid_in_coins;
  };
  static const Kind kEngine;
  static const Kind kSpeed;
  static const Kind kFuel;

  void Upgrade(const Kind& kind);
  void ShowLevel(const Kind& kind);
  void ShowPrice(const Kind& kind);
  // The price of the next level; none past the list or at level 10 and above.
  const int* NextPrice(const Kind& kind) const;
};
