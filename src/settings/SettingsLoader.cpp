/*
 * Reads the stored settings once per start and pushes them into the scene's objects, in one
 * sequence that pauses until the end of the frame halfway through.
 */
#include "settings/SettingsLoader.h"

#include "progression/PrefKeys.h"
#include "settings/SceneBloom.h"

void SettingsLoader::start() { start_sequence(Apply()); }

engine::Sequence SettingsLoader::Apply() {
  if (!mainCamera) mainCamera = engine::Camera::main();
  if (pref::is_yes(pref::kAmbientSound)) {
    AmbiantSound->play();
  } else {
    AmbiantSound->stop();
  }
  // Only ever hides the overlay: with the setting on, it stays as the scene has it.
  if (pref::get(pref::kOverlay) != pref::kYes) overlay->set_active(false);
  // An erased store has no view distance; a far clip of 0 would show nothing.
  if (pref::exists(pref::kViewDistance)) {
    mainCamera->far_clip_plane = pref::get(pref::kViewDistance);
  } else {
    engine().log().info("SettingsLoader: no stored view distance; the camera keeps its own");
  }
  co_await engine::end_of_frame();
  // The camera's object must carry a bloom effect; otherwise this throws and the fog below is not
  // set.
  if (mainCamera) ApplyStoredBloom(mainCamera->object());
  fogParticle->set_active(pref::is_yes(pref::kFog));
}

template <>
const engine::Registered engine::Registration<SettingsLoader>::registered =
    engine::register_component<SettingsLoader>("SettingsLoader")
        .field("AmbiantSound", &SettingsLoader::AmbiantSound)
        .field("overlay", &SettingsLoader::overlay)
        .field("mainCamera", &SettingsLoader::mainCamera)
        .field("fogParticle", &SettingsLoader::fogParticle);
