/*
 * Checks that MainUtility writes its defaults on the first run only. The order of the writes is
 * read from the engine's timeline, and the values from the store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "settings/MainUtility.h"
#include "support/EngineTestSupport.h"

namespace {

std::vector<std::string> written_keys(const engine::Timeline& timeline) {
  std::vector<std::string> keys;
  for (const auto& event : timeline.events()) {
    if (event.kind != "pref") continue;
    const engine::Value* key = event.field("key");
    // An event without a key, or with one that is not a string, is passed over.
    if (const auto* text = key ? key->get_if<std::string>() : nullptr) keys.push_back(*text);
  }
  return keys;
}

TEST(MainUtilityFirstRun, WritesTheDefaultsInTheirOrderOnce) {
  engine::testing::TestScene scene;
  scene.create("Utility").add_component<MainUtility>().startingScore = 900;
  scene.run(1);
  const std::vector<std::string> order = {"FirstRun", "Level0",       "AmbientSound", "Sea",
                                          "Truck0",   "AmplifyColor", "ViewDistance", "Coins"};
  EXPECT_EQ(written_keys(scene.engine.timeline()), order);
  auto& prefs = scene.engine.prefs();
  EXPECT_FLOAT_EQ(prefs.get_float("ViewDistance"), 430.0f);
  EXPECT_EQ(prefs.get_int("Coins"), 900);

  scene.engine.timeline().clear();
  // 5 differs from the 900 of the first run, so a second round of defaults would show.
  prefs.set_int("Coins", 5);
  // The new scene shares the engine and so its store, where the first run has already left its
  // keys.
  scene.engine.open_scene("Test");
  scene.create("Utility").add_component<MainUtility>();
  scene.run(1);
  EXPECT_EQ(written_keys(scene.engine.timeline()), std::vector<std::string>{"Coins"})
      << "only the test's own write";
  EXPECT_EQ(prefs.get_int("Coins"), 5);
}

}  // namespace
