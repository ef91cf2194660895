/*
 * Provides a door trigger and two timed sequences that switch scene objects on, wait, and switch
 * them back.
 */
#include "missions/onfoot/house/HouseActions.h"

#include "core/session/GameManager.h"
#include "core/session/HUD_PopupManager.h"
#include "core/session/LevelManager.h"
#include "platform/media/Animator.h"

namespace {

constexpr double kDoorSoundSeconds = 5;

}  // namespace

void TriggerClose(engine::SceneObject& door) {
  auto* animator = door.get_component<engine::Animator>();
  if (!animator) throw engine::MissingReference("no Animator on " + door.name());
  animator->set_trigger("close");
}

// The Ref is taken by value, as in the cut-scene below, because the coroutine outlives the call
// that starts it and a reference parameter could dangle after the wait.
engine::Sequence PlayDoorSound(engine::Ref<engine::SceneObject> dooropensound) {
  dooropensound->set_active(true);
  co_await engine::wait_seconds(kDoorSoundSeconds);
  dooropensound->set_active(false);
}

engine::Sequence PlayInGameCutscene(engine::Ref<engine::SceneObject> ingamecutscene, int waittime) {
  GameManager::Instance->hudPopupManager->onhideControl();
  ingamecutscene->set_active(true);
  LevelManager::instance->PlayerCamera->set_active(false);
  co_await engine::wait_seconds(waittime);
  // Camera and cut-scene change over with no wait between them, and the controls return last.
  ingamecutscene->set_active(false);
  LevelManager::instance->PlayerCamera->set_active(true);
  GameManager::Instance->hudPopupManager->onshowcontrol();
}
