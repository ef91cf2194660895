/*
 * Checks what finishing a level and choosing one do to the preference store. The fixture adds a
 * "Loading" scene and one money holder. Each test seeds the store, calls a static levelmanager
 * function and reads the store back. The holder has its own copy of the balance, refreshed as
 * frames run, so a seeded "MoneyAmount" needs a frame before a reward is paid.
 */
#include <gtest/gtest.h>

#include <optional>

#include "economy/playertexturechange.h"
#include "progression/levelmanager.h"
#include "support/EngineTestSupport.h"

namespace {

struct LevelBookkeeping : ::testing::Test {
  LevelBookkeeping() {
    scene.source->add("Loading");
    holder = &scene.create("Money").add_component<playertexturechange>();
  }
  engine::PreferenceStore& prefs() { return scene.engine.prefs(); }

  engine::testing::TestScene scene;
  playertexturechange* holder = nullptr;
};

TEST_F(LevelBookkeeping, UpdateLevelOpensOnlyNewLevelsAndPaysOnce) {
  struct Case {
    std::optional<int> open;  // stored "openlevel", absent when empty
    int level_no;
    int open_after;
    int money_after;  // from 100
  };
  // Level 3 with 2 open is new, so 3 is stored and 100 + 2000 makes 2100. With 3 or 5 open nothing
  // is paid and the stored level is not lowered. With nothing stored, level 1 counts as new.
  for (const Case& c : {Case{2, 3, 3, 2100}, Case{3, 3, 3, 100}, Case{5, 3, 5, 100},
                        Case{std::nullopt, 1, 1, 2100}}) {
    SCOPED_TRACE(c.level_no);
    prefs().clear();
    if (c.open) prefs().set_int("openlevel", *c.open);
    prefs().set_int("MoneyAmount", 100);
    scene.run(1);  // the holder re-reads the balance
    levelmanager::UpdateLevel(c.level_no);
    EXPECT_EQ(prefs().get_int("openlevel"), c.open_after);
    EXPECT_EQ(prefs().get_int("MoneyAmount"), c.money_after);
    EXPECT_EQ(holder->moneyAmount, c.money_after);
  }
}

// The reward adds to the holder's copy, which lags a store write made since its last frame.
TEST_F(LevelBookkeeping, UpdateLevelPaysOnTheHoldersBalance) {
  prefs().set_int("openlevel", 1);
  prefs().set_int("MoneyAmount", 100);
  scene.run(1);
  prefs().set_int("MoneyAmount", 40);
  levelmanager::UpdateLevel(2);
  // 100 from the last frame plus 2000; the 40 written since is lost.
  EXPECT_EQ(holder->moneyAmount, 2100);
  EXPECT_EQ(prefs().get_int("MoneyAmount"), 2100);
}

TEST_F(LevelBookkeeping, UpdateLevelWithoutAHolderEndsTheStep) {
  playertexturechange::instance.reset();
  prefs().set_int("openlevel", 1);
  EXPECT_THROW(levelmanager::UpdateLevel(2), engine::MissingReference);
  // The throw comes before the level is stored.
  EXPECT_EQ(prefs().get_int("openlevel"), 1);
}

TEST_F(LevelBookkeeping, SetLevelLoadsOnlyOpenLevels) {
  struct Case {
    int open, selected;
    bool loads;
  };
  for (const Case& c : {Case{3, 3, true}, Case{3, 2, true}, Case{3, 4, false}, Case{0, 1, false}}) {
    SCOPED_TRACE(c.selected);
    // A case that loads leaves "Loading" active, so each one starts from "Test" again.
    scene.engine.open_scene("Test");
    prefs().clear();
    prefs().set_int("openlevel", c.open);
    // No case selects 9, so finding it afterwards shows that a refused choice stored nothing.
    prefs().set_int("key", 9);
    levelmanager::setLevel(c.selected);
    EXPECT_EQ(levelmanager::GetLevel(), c.loads ? c.selected : 9);
    scene.run(1);
    EXPECT_EQ(scene.engine.active_scene_name(), c.loads ? "Loading" : "Test");
  }
}

TEST_F(LevelBookkeeping, GetLevelReadsTheStoredChoice) {
  EXPECT_EQ(levelmanager::GetLevel(), 0);
  prefs().set_int("key", 6);
  EXPECT_EQ(levelmanager::GetLevel(), 6);
}

}  // namespace
