/*
 * Moves a level between waiting, play, pause and its outcome by switching gamestart, the newcont
 * canvas, the HUD and the popups together. StartOK and OnResume open play; OnPause and
 * ShowOutcomePanel close it. A win or a loss shows an advert first, then runs a sequence that
 * hides the HUD, waits and opens its panel. Vehicles are held through linear drag rather than the
 * time scale, and the screen buttons lead on to scene loads.
 */
#include "core/session/GameManager.h"

#include <cstddef>
#include <string>

#include "core/session/AudioManager.h"
#include "core/session/HUD_PopupManager.h"
#include "core/session/LevelManager.h"
#include "core/session/VehicleHold.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdService.h"
#include "platform/services/Input.h"
#include "platform/services/Screen.h"
#include "progression/levelmanager.h"

engine::Shared<GameManager> GameManager::Instance;

namespace {

// Pause and failure hold the vehicles of the list's first six entries.
constexpr int kHeldVehicles = 6;
// Seconds between the end of a level and its panel.
constexpr double kPanelDelay = 2;

}  // namespace

// For example 4.9 gives 1, 7 gives 2 and 30 gives 3. There is no lower bound, so 0 and negative
// times also give 1.
int StarsForTimeLeft(float time_left) {
  if (time_left < 5) return 1;
  if (time_left > 5 && time_left < 10) return 2;
  if (time_left > 10 && time_left < 50) return 3;
  return 0;
}

void GameManager::start() {
  newcont->set_enabled(false);
  // gamestart is also a registered field, so this overrides a value set in the scene; play waits
  // for StartOK.
  gamestart = false;
  engine().time().set_time_scale(1);
  engine().service<engine::Screen>().set_orientation(engine::ScreenOrientation::LandscapeLeft);
  // The instance of the scene started last is the one other components reach.
  Instance = this;
  // Requested early so that a later AdvertBreak can find a rewarded video ready.
  engine().service<engine::AdService>().load_rewarded_video();
}

// Development keys of a hardware keyboard.
void GameManager::update() {
  const auto& input = engine().service<engine::Input>();
  if (input.key_up(engine::Key::Digit0)) {
    onFail();
  } else if (input.key_up(engine::Key::Digit1)) {
    onSuccess();
  }
}

void GameManager::onSuccess() {
  // The driving controls close here, ahead of the advert; Success then hides the rest of the HUD.
  HUD_PopupManager::Instance->VehicleCanvas->set_enabled(false);
  AdvertBreak();
  start_sequence(Success());
}

void GameManager::onFail() {
  AdvertBreak();
  start_sequence(failed());
}

void GameManager::StartOK() {
  AdvertBreak();
  gamestart = true;
  engine().time().set_time_scale(1);
  // PopCanvas is shared with the pause and outcome panels, so the button itself is deactivated
  // too; otherwise it would show again when one of them enables the canvas.
  hudPopupManager->StartOKButton->object().set_active(false);
  hudPopupManager->PopCanvas->set_enabled(false);
  newcont->set_enabled(true);
  hudPopupManager->onShowHUD();
  PlayClick();
}

// Pausing leaves the time scale alone: the held vehicles and the closed controls stop play.
void GameManager::OnPause() {
  gamestart = false;
  // Needs a vehicle list of at least six entries; a shorter one throws here, before the advert and
  // the pause popup.
  SetVehicleDrag(vehicle_hold::kHeldDrag);
  AdvertBreak();
  hudPopupManager->PopCanvas->set_enabled(true);
  hudPopupManager->onHideHUD();
  hudPopupManager->PausePopup->set_active(true);
  AudioManager->PlaySound(AudioManager->popUpSound);
  newcont->set_enabled(false);
}

void GameManager::OnResume() {
  // Undoes the hold of OnPause: drag goes from 10 back to 0 on the same six entries.
  SetVehicleDrag(vehicle_hold::kFreeDrag);
  gamestart = true;
  engine().time().set_time_scale(1);
  PlayClick();
  hudPopupManager->PopCanvas->set_enabled(false);
  hudPopupManager->onShowHUD();
  newcont->set_enabled(true);
  // Deactivated as well as covered by the disabled canvas, so that it does not reappear behind a
  // won or failed panel.
  hudPopupManager->PausePopup->set_active(false);
}

void GameManager::onReload() {
  PlayClick();
  // Restarting means loading the level's scene again by name, which runs the start methods afresh.
  engine().load_scene(levelManager->LevelName);
}

void GameManager::onHome() {
  PlayClick();
  engine().load_scene("Garage");
}

void GameManager::onHomeSuccess() { onHome(); }

void GameManager::onNextLevel() {
  PlayClick();
  OpenNextLevelSelect();
}

// Each press adds a binding; the advert service drops them all when the scene ends, so only a
// video finished in this scene moves the player on.
void GameManager::onVideoSkip() {
  // Subscribed before the advert is shown, so its completion cannot be missed. The argument is
  // ignored: a rewarded video completed at a later advert break of this scene counts as well. If
  // AdvertBreak falls back to an interstitial, that press alone does not move the player on.
  engine().service<engine::AdService>().subscribe_rewarded_completed(
      *this, [this](const std::string&) { ggggg(); });
  PlayClick();
  AdvertBreak();
}

void GameManager::onRateUs() { PlayClick(); }

void GameManager::OnRateUsLater() { PlayClick(); }

void GameManager::onHideObjective() {
  hudPopupManager->PopCanvas->set_enabled(false);
  hudPopupManager->ObjectiveList->hide();
}

// Target of the rewarded video callback, also registered by name; it does what onNextLevel does,
// without the click sound.
void GameManager::ggggg() { OpenNextLevelSelect(); }

engine::Sequence GameManager::Success() {
  hudPopupManager->onHideHUD();
  // Done before the wait, so leaving the scene during the delay does not lose it. Winning level 4
  // passes 5.
  levelmanager::UpdateLevel(levelManager->getLevelNumber() + 1);
  co_await engine::wait_seconds(kPanelDelay);
  ShowOutcomePanel(*hudPopupManager->LevelUpPopup);
  // Stars belong to time trials; in other levels the star objects are left as they are.
  if (!LevelManager::Instance->isTimeTrial) co_return;
  // Stars already shown stay shown.
  const engine::Ref<engine::SceneObject> stars[] = {star1, star2, star3};
  // The timer is read after the delay, when the panel is already open. With 7 s left, earned is 2
  // and star1 and star2 light up; the result never exceeds 3, the size of the array.
  const int earned = StarsForTimeLeft(LevelManager::Instance->ObjectiveTimer);
  for (int i = 0; i < earned; ++i) stars[i]->set_active(true);
}

engine::Sequence GameManager::failed() {
  // The vehicles are held before the wait, so they do not drive on while the panel is pending.
  SetVehicleDrag(vehicle_hold::kHeldDrag);
  hudPopupManager->onHideHUD();
  co_await engine::wait_seconds(kPanelDelay);
  ShowOutcomePanel(*hudPopupManager->LevelFailPopup);
}

// Never waits for the advert: a rewarded video when one is ready, an interstitial otherwise.
void GameManager::AdvertBreak() {
  auto& ads = engine().service<engine::AdService>();
  // A rewarded video shown here brings the player on only if onVideoSkip has subscribed in this
  // scene.
  if (ads.is_rewarded_video_ready()) {
    ads.show_rewarded_video();
  } else {
    ads.show_interstitial();
  }
}

void GameManager::SetVehicleDrag(float drag) {
  const auto& vehicles = LevelManager::Instance->Player;
  for (int i = 0; i < kHeldVehicles; ++i) {
    // Checked entry by entry: with four vehicles, entries 0 to 3 get the new drag and then entry 3
    // + 1 throws.
    if (static_cast<std::size_t>(i) >= vehicles.size()) {
      throw engine::MissingReference("the vehicle list has no entry " + std::to_string(i));
    }
    vehicle_hold::SetDrag(*vehicles[i], drag);
  }
}

void GameManager::PlayClick() { AudioManager->PlaySound(AudioManager->Click); }

// The won and failed panels end play for good.
void GameManager::ShowOutcomePanel(engine::SceneObject& panel) {
  panel.set_active(true);
  hudPopupManager->PopCanvas->set_enabled(true);
  newcont->set_enabled(false);
  gamestart = false;
}

// Settled by the engine: setLevel may ask for "Loading" when the next level is open, and the
// later request for "levelselecion" in the same step wins, so the player always lands there.
void GameManager::OpenNextLevelSelect() {
  levelmanager::setLevel(levelManager->getLevelNumber() + 1);
  engine().load_scene("levelselecion");
}

template <>
const engine::Registered engine::Registration<GameManager>::registered =
    engine::register_component<GameManager>("GameManager")
        .field("hudPopupManager", &GameManager::hudPopupManager)
        .field("AudioManager", &GameManager::AudioManager)
        .field("levelManager", &GameManager::levelManager)
        .field("carss", &GameManager::carss)
        .field("star1", &GameManager::star1)
        .field("star2", &GameManager::star2)
        .field("star3", &GameManager::star3)
        .field("newcont", &GameManager::newcont)
        .field("gamestart", &GameManager::gamestart)
        .method("onSuccess", &GameManager::onSuccess)
        .method("onFail", &GameManager::onFail)
        .method("StartOK", &GameManager::StartOK)
        .method("OnPause", &GameManager::OnPause)
        .method("OnResume", &GameManager::OnResume)
        .method("onReload", &GameManager::onReload)
        .method("onHome", &GameManager::onHome)
        .method("onHomeSuccess", &GameManager::onHomeSuccess)
        .method("onNextLevel", &GameManager::onNextLevel)
        .method("onVideoSkip", &GameManager::onVideoSkip)
        .method("onRateUs", &GameManager::onRateUs)
        .method("OnRateUsLater", &GameManager::OnRateUsLater)
        .method("onHideObjective", &GameManager::onHideObjective)
        .method("ggggg", &GameManager::ggggg);
