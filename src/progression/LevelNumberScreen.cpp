#include "progression/LevelNumberScreen.h"

#include <algorithm>

#include "economy/shop/playertexturechange.h"
#include "platform/scene/Engine.h"
#include "platform/services/Input.h"
#include "platform/services/Screen.h"
#include "platform/ui/Image.h"

namespace {

engine::Image& image_of(const engine::SceneObject& button) {
  engine::Image* image = button.get_component<engine::Image>();
  if (image == nullptr)
    throw engine::MissingReference("the level button " + button.path() + " has no Image");
  return *image;
}

}  // namespace

void LevelNumberScreen::start() {
  engine().time().set_time_scale(1);
  engine().service<engine::Screen>().set_orientation(engine::ScreenOrientation::LandscapeLeft);
  // A screen's first visit opens its first level, and chooses level 1 whatever was chosen.
  if (!pref::exists(open_key_)) {
    pref::set(open_key_, 1);
    pref::set(pref::kChosenLevel, 1);
  }
  level = pref::get(pref::kChosenLevel);
  const std::size_t buttons = container1->child_count();
  for (std::size_t i = 0; i < buttons; ++i) {
    engine::SceneObject& button = container1->child(i);
    const auto open = static_cast<std::size_t>(std::max(0, pref::get(open_key_)));
    if (i >= open) {
      image_of(button).set_sprite(lockImage);
      button.child(0).set_active(false);
    } else if (i < levelIcons.size()) {
      image_of(button).set_sprite(levelIcons[i]);
    }
  }
}

void LevelNumberScreen::update() {
  if (engine().service<engine::Input>().key(engine::Key::Escape)) engine().load_scene("Menu");
}

void LevelNumberScreen::setupLevel(int selectedLevel) {
  if (selectedLevel - offset_ > pref::get(open_key_)) return;
  pref::set(pref::kChosenLevel, selectedLevel);
  engine().load_scene("Loading");
}

void LevelNumberScreen::set_level(pref::Key<int> open_key, int selectedLevel) {
  if (pref::get(open_key) < selectedLevel) return;
  pref::set(pref::kChosenLevel, selectedLevel);
  engine::Engine::current().load_scene("Loading");
}

// The reward is paid into the stored balance, the one truth: a money holder left over from an
// earlier scene, or none at all, must neither lose the reward nor keep the level closed. A
// holder of the active scene shows the new balance at once.
void LevelNumberScreen::update_level(pref::Key<int> open_key, int levelNo) {
  if (pref::get(open_key) >= levelNo) return;
  playertexturechange::add_money(kNewLevelReward);
  pref::set(open_key, levelNo);
}
