/*
 * Checks three level screens that work alike but each keep their own count of open levels in the
 * stored preferences. A test writes the preferences first, then builds a screen and runs one
 * frame, in which the screen reads them and sets its buttons' pictures and decorations. Choosing
 * an open level stores its number under "key" and loads "Loading", while a locked one does
 * neither. LevelBookkeeping covers the static operations, which need no screen; there
 * levelmanager::UpdateLevel pays 2000 into the stored balance when it opens a new level.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "economy/shop/playertexturechange.h"
#include "platform/services/Input.h"
#include "platform/services/Screen.h"
#include "platform/ui/Image.h"
#include "progression/levelmanager.h"
#include "progression/levelmanager1.h"
#include "progression/levelmanager2.h"
#include "support/EngineTestSupport.h"

namespace {

struct LevelNumberScreens : ::testing::Test {
  LevelNumberScreens() {
    for (const char* name : {"Loading", "Menu", "Other"}) scene.source->add(name);
  }
  engine::PreferenceStore& prefs() { return scene.engine.prefs(); }

  // A screen of four buttons, each with an image and a decoration, started by one frame.
  template <class Screen>
  Screen& screen(std::size_t icons = 4) {
    engine::SceneObject& root = scene.create("Screen");
    engine::SceneObject& container = root.create_child("Buttons");
    for (int i = 0; i < 4; ++i) {
      engine::SceneObject& button = container.create_child("Button" + std::to_string(i));
      // All the buttons start with the same picture, so a test can tell one that the screen
      // replaced from one it left alone.
      button.add_component<engine::Image>().set_sprite(designer);
      button.create_child("Deco");
    }
    Screen& s = root.add_component<Screen>();
    // The fields are filled in before the frame below, because the screen starts in that frame and
    // works from them.
    s.container1 = container;
    for (std::size_t i = 0; i < icons; ++i) {
      s.levelIcons.push_back(
          std::make_shared<engine::Sprite>(engine::Sprite{"icon" + std::to_string(i)}));
    }
    s.lockImage = lock;
    scene.run(1);
    return s;
  }
  // Both helpers count buttons from 0, while setupLevel takes the level number, which begins at 1,
  // 5 or 9 depending on the screen.
  const std::shared_ptr<engine::Sprite>& sprite_of(const LevelNumberScreen& s, int button) {
    return s.container1->child(button).get_component<engine::Image>()->sprite();
  }
  bool deco_shown(const LevelNumberScreen& s, int button) {
    return s.container1->child(button).child(0).active_self();
  }

  engine::testing::TestScene scene;
  std::shared_ptr<engine::Sprite> designer =
      std::make_shared<engine::Sprite>(engine::Sprite{"designer"});
  std::shared_ptr<engine::Sprite> lock = std::make_shared<engine::Sprite>(engine::Sprite{"lock"});
};

// Each screen's key, and the level numbers its buttons carry: which presses load a level.
TEST_F(LevelNumberScreens, ButtonsOpenByTheScreensOwnKeyAndOffset) {
  struct Case {
    std::string name;
    std::string key;
    std::function<LevelNumberScreen&(LevelNumberScreens&)> make;
    int first_level;  // the number carried by the first button
  };
  const Case cases[] = {
      {"levelmanager", "openlevel",
       [](LevelNumberScreens& t) -> LevelNumberScreen& { return t.screen<levelmanager>(); }, 1},
      {"levelmanager2", "openlevel2",
       [](LevelNumberScreens& t) -> LevelNumberScreen& { return t.screen<levelmanager2>(); }, 5},
      {"levelmanager1", "openlevel1",
       [](LevelNumberScreens& t) -> LevelNumberScreen& { return t.screen<levelmanager1>(); }, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous pass ended in "Loading" with its own stored keys, so both the scene and the
    // preferences are put back first.
    scene.engine.open_scene("Test");
    prefs().clear();
    // A count of 2 opens buttons 0 and 1 on each of these screens, whatever numbers they carry: on
    // levelmanager2 those are levels 5 and 6, on levelmanager1 levels 9 and 10.
    prefs().set_int(c.key, 2);
    prefs().set_int("key", 7);
    LevelNumberScreen& s = c.make(*this);
    EXPECT_EQ(s.level, 7);
    EXPECT_EQ(prefs().get_int("key"), 7);  // the key existed: nothing written
    EXPECT_EQ(sprite_of(s, 1)->name, "icon1");
    EXPECT_EQ(sprite_of(s, 2), lock);
    EXPECT_TRUE(deco_shown(s, 1));
    EXPECT_FALSE(deco_shown(s, 2));

    s.setupLevel(c.first_level + 2);  // the third button: locked
    // Gives a pending load a frame to happen; without it, the check that the scene is unchanged
    // could pass too early.
    scene.run(1);
    EXPECT_EQ(scene.engine.active_scene_name(), "Test");
    EXPECT_EQ(prefs().get_int("key"), 7);

    // Presses the second button of a newly built screen. The number stored is the one the button
    // carries, so levelmanager2 stores 6 and not 2.
    c.make(*this).setupLevel(c.first_level + 1);
    scene.run(1);
    EXPECT_EQ(scene.engine.active_scene_name(), "Loading");
    EXPECT_EQ(prefs().get_int("key"), c.first_level + 1);
  }
}

TEST_F(LevelNumberScreens, FirstVisitOpensTheFirstLevelAndChoosesLevelOne) {
  // Neither value may steer the new screen: "openlevel2" is absent, so "key" goes from 6 to 1, and
  // the other screen's count stays 4.
  prefs().set_int("key", 6);
  prefs().set_int("openlevel", 4);
  const levelmanager2& s = screen<levelmanager2>();
  EXPECT_EQ(prefs().get_int("openlevel2"), 1);
  EXPECT_EQ(prefs().get_int("key"), 1);
  EXPECT_EQ(s.level, 1);
  EXPECT_EQ(sprite_of(s, 0)->name, "icon0");
  for (int locked : {1, 2, 3}) {
    EXPECT_EQ(sprite_of(s, locked), lock);
    EXPECT_FALSE(deco_shown(s, locked));
  }
  EXPECT_EQ(prefs().get_int("openlevel"), 4);
}

// An open button beyond the icon list keeps the picture the designer gave it.
TEST_F(LevelNumberScreens, OpenButtonsBeyondTheIconsKeepTheirPicture) {
  prefs().set_int("openlevel1", 4);
  // Button 1 gets the last of the two icons. Button 3 has none but still shows its decoration,
  // which depends on the level being open and not on the picture.
  const levelmanager1& s = screen<levelmanager1>(2);
  EXPECT_EQ(sprite_of(s, 1)->name, "icon1");
  EXPECT_EQ(sprite_of(s, 2), designer);
  EXPECT_TRUE(deco_shown(s, 3));
}

TEST_F(LevelNumberScreens, StartResetsTimeScaleAndOrientation) {
  // Even with scaled time stopped the screen must start, since its start is what sets the scale
  // back to 1.
  scene.engine.time().set_time_scale(0);
  screen<levelmanager>();
  EXPECT_EQ(scene.engine.time().time_scale(), 1);
  EXPECT_EQ(scene.engine.service<engine::Screen>().orientation(),
            engine::ScreenOrientation::LandscapeLeft);
}

TEST_F(LevelNumberScreens, BackKeyLoadsTheMenuWhileHeld) {
  screen<levelmanager>();
  // Some frames without the key show that the screen does not leave by itself.
  scene.run(3);
  EXPECT_EQ(scene.engine.active_scene_name(), "Test");
  scene.engine.service<engine::Input>().press_key(engine::Key::Escape);
  scene.run(1);
  EXPECT_EQ(scene.engine.active_scene_name(), "Menu");
}

struct LevelBookkeeping : LevelNumberScreens {
  // Adds a scene with the holder on its root object, opens it and runs a frame, after which
  // playertexturechange::instance refers to that holder.
  void holder_in(const std::string& scene_name) {
    scene.source->add(scene_name, [] {
      std::vector<std::unique_ptr<engine::SceneObject>> roots;
      roots.push_back(std::make_unique<engine::SceneObject>("Money"));
      roots.back()->add_component<playertexturechange>();
      return roots;
    });
    scene.engine.open_scene(scene_name);
    scene.run(1);
  }
};

TEST_F(LevelBookkeeping, UpdateLevelOpensOnlyNewLevelsAndPaysOnce) {
  struct Case {
    std::optional<int> open;  // stored "openlevel", absent when empty
    int level_no;
    int open_after;
    int money_after;  // from 100
  };
  holder_in("Level");
  // With 2 open, level 3 is new: the count becomes 3 and 100 grows to 2100. With 3 or 5 open
  // nothing changes, so the count does not drop to 3. With no stored count, level 1 is still new
  // and is paid.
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
    EXPECT_EQ(playertexturechange::instance->moneyAmount, c.money_after);
  }
}

// The stored balance is the one truth: a write since the holder's last frame is kept.
TEST_F(LevelBookkeeping, UpdateLevelPaysIntoTheStoredBalance) {
  holder_in("Level");
  prefs().set_int("openlevel", 1);
  prefs().set_int("MoneyAmount", 100);
  scene.run(1);
  prefs().set_int("MoneyAmount", 40);
  // The holder last read 100, which would give 2100. The payment starts from the stored 40
  // instead, and the holder's own amount is brought up to the same 2040.
  levelmanager::UpdateLevel(2);
  EXPECT_EQ(prefs().get_int("MoneyAmount"), 2040);
  EXPECT_EQ(playertexturechange::instance->moneyAmount, 2040);
}

// Without a holder in the playing scene the level still opens and the reward is kept; a holder
// left over from an earlier scene is not paid.
TEST_F(LevelBookkeeping, UpdateLevelWithoutALiveHolderStillOpensAndPays) {
  for (bool stale : {false, true}) {
    SCOPED_TRACE(stale);
    // The instance is static and can still refer to a holder from an earlier test, so the first
    // pass has to drop it.
    playertexturechange::instance.reset();
    prefs().clear();
    if (stale) {
      holder_in("Garage");
      scene.engine.open_scene("Other");
    }
    prefs().set_int("openlevel", 1);
    prefs().set_int("MoneyAmount", 300);
    levelmanager::UpdateLevel(2);
    EXPECT_EQ(prefs().get_int("openlevel"), 2);
    EXPECT_EQ(prefs().get_int("MoneyAmount"), 2300);
    if (stale) {
      // That holder started with the preferences cleared and so had 0. It must still show 0
      // although the stored balance is now 2300.
      EXPECT_EQ(playertexturechange::instance->moneyAmount, 0);
    }
  }
}

TEST_F(LevelBookkeeping, StaticOperationsUseTheirScreensKey) {
  prefs().set_int("openlevel", 1);
  prefs().set_int("openlevel2", 3);
  levelmanager2::UpdateLevel(2);  // already open on its screen
  EXPECT_EQ(prefs().get_int("MoneyAmount"), 0);
  // "openlevel1" is absent, so level 2 is new there. The write must not spill into "openlevel",
  // which stays 1.
  levelmanager1::UpdateLevel(2);
  EXPECT_EQ(prefs().get_int("openlevel1"), 2);
  EXPECT_EQ(prefs().get_int("openlevel"), 1);
  levelmanager2::setLevel(3);  // no offset: compared with the count as it stands
  EXPECT_EQ(levelmanager2::GetLevel(), 3);
}

TEST_F(LevelBookkeeping, SetLevelLoadsOnlyOpenLevels) {
  struct Case {
    int open, selected;
    bool loads;
  };
  // The limit is inclusive: with 3 open, levels 3 and 2 load and 4 does not. With 0 open even
  // level 1 is refused.
  for (const Case& c : {Case{3, 3, true}, Case{3, 2, true}, Case{3, 4, false}, Case{0, 1, false}}) {
    SCOPED_TRACE(c.selected);
    scene.engine.open_scene("Test");
    prefs().clear();
    prefs().set_int("openlevel", c.open);
    // A number that no case selects, so reading 9 back from GetLevel shows that a refused choice
    // stored nothing.
    prefs().set_int("key", 9);
    levelmanager::setLevel(c.selected);
    EXPECT_EQ(levelmanager::GetLevel(), c.loads ? c.selected : 9);
    scene.run(1);
    EXPECT_EQ(scene.engine.active_scene_name(), c.loads ? "Loading" : "Test");
  }
}

}  // namespace
