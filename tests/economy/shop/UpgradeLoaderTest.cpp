/*
 * Opens small courses through the engine's scene source and checks how saved upgrade levels change
 * a truck's top speed and fuel use. Preferences must be written before open, because open also
 * runs the first frame, in which the upgrades are applied.
 */
#include <gtest/gtest.h>

#include "core/course/ItemManager.h"
#include "economy/shop/UpgradeLoader.h"
#include "platform/scene/DevLog.h"
#include "support/EngineTestSupport.h"

namespace {

// A course with its score and fuel display, then the truck with its upgrade lists and the rain.
struct Upgrades : ::testing::Test {
  void open(const std::string& name) {
    // The builder captures nothing and creates new objects on each call, so no state passes from
    // one opened scene to another.
    scene.source->add(name, [] {
      std::vector<std::unique_ptr<engine::SceneObject>> roots;
      roots.push_back(std::make_unique<engine::SceneObject>("Course"));
      engine::SceneObject& course = *roots.back();
      auto& manager = course.add_component<ItemManager>();
      manager.ScoreText = course.add_component<engine::Text>();
      // The three text references share one component, as these tests never read the displayed
      // text.
      manager.timerText = course.get_component<engine::Text>();
      manager.FuelText = course.get_component<engine::Text>();
      manager.FuelSlider = course.add_component<engine::Slider>();
      manager.FuelSlider->set_max_value(101);
      roots.push_back(std::make_unique<engine::SceneObject>("Rain"));
      engine::SceneObject& rain = *roots.back();
      roots.push_back(std::make_unique<engine::SceneObject>("Truck"));
      engine::SceneObject& truck = *roots.back();
      // 20 is not in the speed list below, so a speed that was left alone can be told from one
      // that was set.
      truck.add_component<engine::VehicleController>().max_speed = 20;
      auto& loader = truck.add_component<UpgradeLoader>();
      loader.maxSpeed = {80, 90, 100};
      loader.fuelUpgrade = {0.3f, 0.5f};
      loader.rain = rain;
      return roots;
    });
    scene.engine.open_scene(name);
    scene.run(1);
  }
  engine::SceneObject& find(const char* path) { return scene.find(path); }
  float max_speed() { return find("/Truck").get_component<engine::VehicleController>()->max_speed; }
  ItemManager& manager() { return *find("/Course").get_component<ItemManager>(); }

  engine::testing::TestScene scene;
};

TEST_F(Upgrades, TheSelectedVehiclesLevelsSetTopSpeedAndFuelRateFromTheFirstUnit) {
  auto& prefs = scene.engine.prefs();
  // Vehicle 1 selects the keys ending in 1. Speed0 is there to catch a wrong key: its level 0
  // would give 80 instead of 100.
  prefs.set_int("TruckID", 1);
  prefs.set_int("Speed1", 2);
  prefs.set_int("Fuel1", 1);
  prefs.set_int("Speed0", 0);
  open("Course");
  EXPECT_FLOAT_EQ(max_speed(), 100);
  EXPECT_FLOAT_EQ(manager().FualInterval, 0.5f);
  // At 0.5 seconds a unit, 0.45 seconds use none and the next 0.1 pass the mark. At the list's
  // first rate of 0.3 a unit would already be gone at this check.
  scene.run_seconds(0.45);
  EXPECT_EQ(manager().TotalFuel, 100);
  scene.run_seconds(0.1);
  EXPECT_EQ(manager().TotalFuel, 99);
  EXPECT_TRUE(find("/Rain").active_self());
}

TEST_F(Upgrades, ALevelPastTheListLeavesThatValueAsItIs) {
  // With no TruckID saved, vehicle 0 is used. Level 3 is past the last speed index, 2, while the
  // unsaved fuel level reads as 0 and still gives 0.3.
  scene.engine.prefs().set_int("Speed0", 3);
  open("Course");
  EXPECT_FLOAT_EQ(max_speed(), 20);
  EXPECT_FLOAT_EQ(manager().FualInterval, 0.3f);
  EXPECT_EQ(
      scene.engine.log().count("UpgradeLoader: maxSpeed has no entry for level 3; left as it is"),
      1u);
}

TEST_F(Upgrades, GarageAndMenusHideTheRainAndApplyNothing) {
  // Level 2 would be valid on a course and give 100, so the 20 below shows that the upgrade was
  // not applied.
  scene.engine.prefs().set_int("Speed0", 2);
  for (const char* name : {"Garage", "MainMenu"}) {
    SCOPED_TRACE(name);
    open(name);
    EXPECT_FALSE(find("/Rain").active_self());
    EXPECT_FLOAT_EQ(max_speed(), 20);
  }
}

}  // namespace
