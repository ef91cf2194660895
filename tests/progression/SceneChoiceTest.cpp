/*
 * Follows two stored choices into the scenes they affect: selectmode keeps the difficulty under
 * "clowns" and loads "Loading", and LevelLoader shows the level given by "LevelID". Preferences
 * are written before the scene's first frame, because both components read them when they start.
 */
#include <gtest/gtest.h>

#include "platform/scene/DevLog.h"
#include "progression/LevelLoader.h"
#include "progression/selectmode.h"
#include "support/EngineTestSupport.h"

namespace {

struct SceneChoice : ::testing::Test {
  SceneChoice() { scene.source->add("Loading"); }
  engine::testing::TestScene scene;
};

TEST_F(SceneChoice, DifficultyIsReadAtStartAndKeptWhenChosen) {
  scene.engine.prefs().set_int("clowns", 4);
  selectmode& mode = scene.create("Modes").add_component<selectmode>();
  scene.run(1);
  EXPECT_EQ(selectmode::instance.get(), &mode);
  // Taken from the stored 4 at the start; medium then replaces both this and the stored value with
  // 3.
  EXPECT_EQ(mode.speed, 4);
  mode.medium();
  EXPECT_EQ(mode.speed, 3);
  EXPECT_EQ(scene.engine.prefs().get_int("clowns"), 3);
  scene.run(1);
  EXPECT_EQ(scene.engine.active_scene_name(), "Loading");
  EXPECT_EQ(selectmode::instance->speed, 3);  // outlives its scene
}

struct CourseLevels : SceneChoice {
  // A course scene named `name` with three level roots under /Course, all hidden.
  void open(const std::string& name) {
    // The levels are built hidden, so one that is active afterwards was shown by the loader. The
    // index in Levels matches the number in the name: LevelID 2 means "Level2".
    scene.source->add(name, [] {
      std::vector<std::unique_ptr<engine::SceneObject>> roots;
      roots.push_back(std::make_unique<engine::SceneObject>("Course"));
      engine::SceneObject& course = *roots.back();
      LevelLoader& loader = course.add_component<LevelLoader>();
      for (int i = 0; i < 3; ++i) {
        engine::SceneObject& level = course.create_child("Level" + std::to_string(i));
        level.set_active(false);
        loader.Levels.emplace_back(level);
      }
      return roots;
    });
    scene.engine.open_scene(name);
    scene.run(1);
  }
  // Looks at root objects only and gives null when none has the name. That is how the tests tell a
  // level moved to the root from one still under Course.
  engine::SceneObject* root(const std::string& name) {
    for (std::size_t i = 0; i < scene.scene().root_count(); ++i) {
      if (scene.scene().root(i).name() == name) return &scene.scene().root(i);
    }
    return nullptr;
  }
};

TEST_F(CourseLevels, TheChosenLevelIsShownAtTheSceneRoot) {
  scene.engine.prefs().set_int("LevelID", 2);
  open("Course 1");
  // Found at the root, so the loader has moved it out from under Course as well as activating it.
  // Level1 is still a hidden child.
  engine::SceneObject* level = root("Level2");
  ASSERT_NE(level, nullptr);
  EXPECT_TRUE(level->active_in_hierarchy());
  EXPECT_FALSE(root("Course")->find_child("Level1")->active_self());
}

TEST_F(CourseLevels, GarageAndMenuScenesAreLeftAlone) {
  scene.engine.prefs().set_int("LevelID", 1);
  // LevelID 1 is valid for the list, so it is the scene's name that keeps the loader from acting.
  for (const char* name : {"Garage 2", "MainMenu"}) {
    SCOPED_TRACE(name);
    open(name);
    EXPECT_EQ(root("Level1"), nullptr);
    EXPECT_FALSE(root("Course")->find_child("Level1")->active_self());
  }
}

TEST_F(CourseLevels, AStoredLevelOutsideTheListShowsNone) {
  // One past the last index and one below the first: with three levels, 0 to 2 are valid.
  for (int id : {3, -1}) {
    SCOPED_TRACE(id);
    scene.engine.prefs().set_int("LevelID", id);
    open("Course 1");
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(root("Course")->find_child("Level" + std::to_string(i))->active_self());
    }
    EXPECT_EQ(scene.engine.log().count("LevelLoader: stored level " + std::to_string(id) +
                                       " is not one of the 3 levels; no level shown"),
              1);
    // Each pass expects its message once, so entries from this one are dropped before the next.
    scene.engine.log().clear();
  }
}

}  // namespace
