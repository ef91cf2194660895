/*
 * Checks how preference keys are spelled, that a value is stored with the type of its key, and how
 * yes and no are represented. Values written through pref are read back from the scene engine's
 * store by plain name, which ties the two together.
 */
#include <gtest/gtest.h>

#include "progression/PrefKeys.h"
#include "support/EngineTestSupport.h"

namespace {

TEST(PrefKeys, ComposedKeysArePrefixAndPlainDecimal) {
  struct Case {
    std::string key, expected;
  };
  // The number is appended without padding or separator, so 10 gives "Truck10" and -1 gives
  // "Level-1". kTruckColor also takes text, which is appended as it stands.
  for (const Case& c :
       {Case{pref::kLevelUnlocked(0).name, "Level0"}, Case{pref::kTruckOwned(10).name, "Truck10"},
        Case{pref::kBestMinutes(3).name, "Minutes3"},
        Case{pref::kBestSeconds(12).name, "Seconds12"}, Case{pref::kHasBestTime(1).name, "First1"},
        Case{pref::kEngineLevel(2).name, "Engine2"}, Case{pref::kSpeedLevel(0).name, "Speed0"},
        Case{pref::kFuelLevel(5).name, "Fuel5"}, Case{pref::kTruckColor(4).name, "TruckColor4"},
        Case{pref::kTruckColor("Bus2").name, "TruckColorBus2"},
        Case{pref::kLevelUnlocked(-1).name, "Level-1"}}) {
    EXPECT_EQ(c.key, c.expected);
  }
}

TEST(PrefKeys, ValuesKeepTheirTypes) {
  // Not just a bystander: pref::set takes no engine argument, yet its writes land in this scene's
  // store.
  engine::testing::TestScene scene;
  pref::set(pref::kViewDistance, 430.0f);
  pref::set(pref::kBestSeconds(2), 9.5f);
  pref::set(pref::kCoins, 1400);
  EXPECT_EQ(scene.engine.prefs().type_of("ViewDistance"), engine::PreferenceType::Float);
  EXPECT_EQ(scene.engine.prefs().type_of("Seconds2"), engine::PreferenceType::Float);
  EXPECT_EQ(scene.engine.prefs().type_of("Coins"), engine::PreferenceType::Int);
  EXPECT_FLOAT_EQ(pref::get(pref::kBestSeconds(2)), 9.5f);
}

TEST(PrefKeys, OnlyThreeIsYes) {
  engine::testing::TestScene scene;
  EXPECT_FALSE(pref::is_yes(pref::kTruckOwned(2)));  // absent
  // Nonzero is not enough: 1, 2 and 4 all read as no.
  for (int stored : {0, 1, 2, 4, -3}) {
    pref::set(pref::kTruckOwned(2), stored);
    EXPECT_FALSE(pref::is_yes(pref::kTruckOwned(2))) << stored;
  }
  pref::set_yes(pref::kTruckOwned(2), true);
  EXPECT_EQ(scene.engine.prefs().get_int("Truck2"), 3);
  pref::set_yes(pref::kFog, false);
  // A stored no is 0 and still exists, unlike a key that was not written.
  EXPECT_TRUE(pref::exists(pref::kFog));
  EXPECT_EQ(pref::get(pref::kFog), 0);
}

}  // namespace
