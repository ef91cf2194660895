#pragma once

#include <vector>

#include "platform/motion/VehicleController.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class ItemManager;

// Applies the selected vehicle's bought upgrades when a course starts: its top speed from the
// speed level and the course's seconds per fuel unit from the fuel level. It starts before the
// other components of its scene, so that the course's fuel runs at the upgraded rate from the
// first unit. The garage and the menus show the vehicle without its rain.
class UpgradeLoader : public engine::Component {
 public:
  std::vector<float> enginePower;  // by engine level; not applied
  std::vector<float> maxSpeed;     // by speed level
  std::vector<float> fuelUpgrade;  // by fuel level
  engine::Ref<engine::SceneObject> rain;

  void start();

 private:
  friend struct engine::Registration<UpgradeLoader>;

  engine::Ref<engine::VehicleController> vehicle;
  engine::Ref<ItemManager> manager;
};
