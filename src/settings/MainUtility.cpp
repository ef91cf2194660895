/*
 * Prepares the screen and the store when a scene starts, then polls two keys every frame. The
 * first-run mark in the store decides whether start writes the defaults, and erasing the store
 * removes that mark with everything else. The remaining methods are independent one-step
 * operations, registered by name so that a scene can call them.
 */
#include "settings/MainUtility.h"

#include "platform/media/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/services/Application.h"
#include "platform/services/Input.h"
#include "platform/services/Screen.h"
#include "progression/PrefKeys.h"

namespace {

constexpr float kAspect = 16.0f / 9.0f;
constexpr float kFirstViewDistance = 430.0f;
constexpr int kDevelopmentCoins = 14000;

}  // namespace

void MainUtility::start() {
  // The size comes from the component's own fields, not from the stored resolution.
  engine().service<engine::Screen>().set_resolution(xResolution, yResolution, true);
  // A scene without a camera still gets its defaults.
  if (const engine::Ref<engine::Camera> camera = engine::Camera::main()) {
    camera->aspect = kAspect;
  } else {
    engine().log().info("MainUtility: no main camera, so its aspect is left as it is");
  }
  // Tests the mark that WriteFirstRunDefaults sets itself; without it every start would put the
  // coins and switches back to their defaults.
  if (!pref::is_yes(pref::kFirstRun)) WriteFirstRunDefaults();
}

void MainUtility::update() {
  const auto& input = engine().service<engine::Input>();
  if (input.key_down(engine::Key::H)) {
    // Takes the first-run mark too, but the defaults return only when a MainUtility next starts,
    // not in this frame.
    engine().prefs().clear();
    engine().log().info("MainUtility: PreferenceStore::clear erased every stored value");
  }
  // Checked after H, so with both keys pressed in one frame the coins are added to the emptied
  // store and survive.
  if (input.key_down(engine::Key::E)) {
    // Adds to the stored amount: 1400 coins become 15400.
    pref::set(pref::kCoins, pref::get(pref::kCoins) + kDevelopmentCoins);
  }
}

void MainUtility::Exit() { engine().quit(); }

void MainUtility::SetTrue(engine::Ref<engine::SceneObject> target) { target->set_active(true); }

void MainUtility::SetFalse(engine::Ref<engine::SceneObject> target) { target->set_active(false); }

void MainUtility::ToggleObject(engine::Ref<engine::SceneObject> target) {
  // Flips the object's own flag, so two calls in a row leave it as it was.
  target->set_active(!target->active_self());
}

void MainUtility::LoadLevel(const std::string& name) { engine().load_scene(name); }

void MainUtility::OpenURL(const std::string& val) {
  engine().service<engine::Application>().open_url(val);
}

// In this order, once per installation (or again after the store is erased).
void MainUtility::WriteFirstRunDefaults() {
  pref::set_yes(pref::kFirstRun, true);
  // Index 0 is opened for the level here and for the truck below; no other index is touched.
  pref::set_yes(pref::kLevelUnlocked(0), true);
  pref::set_yes(pref::kAmbientSound, true);
  pref::set_yes(pref::kSea, true);
  pref::set_yes(pref::kTruckOwned(0), true);
  pref::set_yes(pref::kAmplifyColor, true);
  // SettingsLoader changes the camera's far clip only when this key exists, so a first run needs a
  // value here.
  pref::set(pref::kViewDistance, kFirstViewDistance);
  // Replaces any stored coins rather than adding to them; the amount is the scene's startingScore.
  pref::set(pref::kCoins, startingScore);
}

// Before every other component of its scene, so that their start reads the defaults.
template <>
const engine::Registered engine::Registration<MainUtility>::registered =
    engine::register_component<MainUtility>("MainUtility")
        .field("startingScore", &MainUtility::startingScore)
        .field("xResolution", &MainUtility::xResolution)
        .field("yResolution", &MainUtility::yResolution)
        .method("Exit", &MainUtility::Exit)
        .method("SetTrue", &MainUtility::SetTrue)
        .method("SetFalse", &MainUtility::SetFalse)
        .method("ToggleObject", &MainUtility::ToggleObject)
        .method("LoadLevel", &MainUtility::LoadLevel)
        .method("OpenURL", &MainUtility::OpenURL)
        .order(-100);
