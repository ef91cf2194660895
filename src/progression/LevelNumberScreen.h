#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneObject.h"
#include "progression/PrefKeys.h"

// Money granted the first time a level is opened by play.
inline constexpr int kNewLevelReward = 2000;

// A screen of level buttons. The three screens differ only in the key that counts their open
// levels and in how far their buttons' level numbers are from their positions: the button at
// position p carries level number p + 1 + offset.
class LevelNumberScreen : public engine::Component {
 public:
  int level = 1;
  std::vector<std::shared_ptr<engine::Sprite>> levelIcons;
  engine::Ref<engine::SceneObject> container1;
  std::shared_ptr<engine::Sprite> lockImage;
  engine::Ref<engine::SceneObject> loadscreen;

  void start();
  void update();
  // A button of the screen: loads the level when it is open on this screen.
  void setupLevel(int selectedLevel);

 protected:
  LevelNumberScreen(pref::Key<int> open_key, int offset) : open_key_(open_key), offset_(offset) {}

  // The static operations, for the screen whose open-level key is `open_key`.
  static void set_level(pref::Key<int> open_key, int selectedLevel);
  static void update_level(pref::Key<int> open_key, int levelNo);

 private:
  pref::Key<int> open_key_;
  int offset_;
};

// One screen class: its open-level key, its offset, and its static operations on that key.
template <class Screen, const pref::Key<int>& OpenLevelKey, int Offset>
class LevelNumberScreenOf : public LevelNumberScreen {
 public:
  // Never assigned by the game.
  inline static engine::Shared<Screen> instance;

  LevelNumberScreenOf() : LevelNumberScreen(OpenLevelKey, Offset) {}

  // Loads the level when this screen's open count reaches its number (no offset).
  static void setLevel(int selectedLevel) { set_level(OpenLevelKey, selectedLevel); }
  // Opens levels up to levelNo on this screen, paying the reward once per newly opened level.
  static void UpdateLevel(int levelNo) { update_level(OpenLevelKey, levelNo); }
  // The level chosen last.
  static int GetLevel() { return pref::get(pref::kChosenLevel); }
};

// The fields and operations every screen shares, under the screen's own name.
template <class Screen>
engine::ComponentRegistration<Screen> register_level_number_screen(std::string name) {
  auto r = engine::register_component<Screen>(std::move(name));
  r.field("level", &LevelNumberScreen::level)
      .field("levelIcons", &LevelNumberScreen::levelIcons)
      .field("container1", &LevelNumberScreen::container1)
      .field("lockImage", &LevelNumberScreen::lockImage)
      .field("loadscreen", &LevelNumberScreen::loadscreen)
      .method("setupLevel", &LevelNumberScreen::setupLevel)
      .method("setLevel", &Screen::setLevel)
      .method("UpdateLevel", &Screen::UpdateLevel)
      .method("GetLevel", &Screen::GetLevel);
  return r;
}
