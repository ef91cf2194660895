/*
 * Looks up the selected vehicle's stored speed and fuel levels once, at start, and writes the
 * matching list values into the vehicle controller and the item manager. In garage and menu scenes
 * it only switches the rain off. A level without a list entry comes back as an empty optional, so
 * the value already set stays in force.
 */
#include "economy/shop/UpgradeLoader.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/course/ItemManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "progression/PrefKeys.h"

namespace {

// Entry `level` of an upgrade list; a level past the list (a store from a build with more
// upgrades) is logged and leaves the value as it is.
std::optional<float> upgrade_value(engine::Engine& engine, std::string_view list,
                                   const std::vector<float>& values, int level) {
  // The level is the index itself: with 3 values, level 2 gives the last one and level 3 gives
  // none.
  if (level >= 0 && static_cast<std::size_t>(level) < values.size()) {
    return values[static_cast<std::size_t>(level)];
  }
  engine.log().warning("UpgradeLoader: " + std::string(list) + " has no entry for level " +
                       std::to_string(level) + "; left as it is");
  return std::nullopt;
}

}  // namespace

void UpgradeLoader::start() {
  const std::string& scene = engine().active_scene_name();
  // The match is case-sensitive and may sit anywhere in the name, so "MainMenu" counts and
  // "mainmenu" does not. Returning here also leaves vehicle and manager unset.
  if (scene.find("Garage") != std::string::npos || scene.find("Menu") != std::string::npos) {
    rain->set_active(false);
    return;
  }
  vehicle = object().get_component<engine::VehicleController>();
  // The manager is searched for in the whole active scene, whereas the vehicle controller has to
  // sit on this component's own object.
  manager = engine().active_scene()->find_component<ItemManager>();
  const int truck = pref::get(pref::kTruckID);
  if (auto speed =
          upgrade_value(engine(), "maxSpeed", maxSpeed, pref::get(pref::kSpeedLevel(truck)))) {
    vehicle->max_speed = *speed;
  }
  if (auto fuel =
          upgrade_value(engine(), "fuelUpgrade", fuelUpgrade, pref::get(pref::kFuelLevel(truck)))) {
    manager->FualInterval = *fuel;
  }
}

template <>
const engine::Registered engine::Registration<UpgradeLoader>::registered =
    engine::register_component<UpgradeLoader>("UpgradeLoader")
        .field("enginePower", &UpgradeLoader::enginePower)
        .field("maxSpeed", &UpgradeLoader::maxSpeed)
        .field("fuelUpgrade", &UpgradeLoader::fuelUpgrade)
        .field("rain", &UpgradeLoader::rain)
        .field("vehicle", &UpgradeLoader::vehicle, engine::Private)
        .field("manager", &UpgradeLoader::manager, engine::Private)
        .order(-10);
