/*
 * Carries out the changes to the gameplay screen that other components ask for. start publishes
 * the instance, closes the HUD and makes sure a screen fader exists. After that, onShowHUD and
 * onHideHUD switch the HUD around pauses and outcomes, while onhideControl and onshowcontrol
 * switch the touch controls, the latter according to whether the player walks or rides. Canvases
 * are enabled or disabled, whereas buttons and messages are switched through their scene objects.
 */
#include "core/session/HUD_PopupManager.h"

#include <utility>

#include "core/session/AudioManager.h"
#include "core/session/GameManager.h"
#include "core/session/LevelManager.h"
#include "platform/scene/Engine.h"
#include "platform/services/Input.h"
#include "platform/ui/Joystick.h"

engine::Shared<HUD_PopupManager> HUD_PopupManager::Instance;

void HUD_PopupManager::start() {
  Instance = this;
  // The scene begins with the HUD and both control canvases closed; GameManager::StartOK opens the
  // HUD later.
  onHideHUD();
  // A fader already in the scene is preferred; the template is instantiated only when none is
  // found, so a scene with its own fader may leave faderTemplate unset.
  engine::ScreenFader* found = engine::ScreenFader::find(engine());
  if (!found) {
    if (!faderTemplate || !faderTemplate->root) {
      throw engine::MissingReference("unset faderTemplate and no screen fader in the scene");
    }
    found = engine()
                .instantiate(*faderTemplate->root)
                .get_component_in_children<engine::ScreenFader>(true);
    // Checked after instantiation, because the template's root can be valid and still hold no
    // fader.
    if (!found) throw engine::MissingReference("faderTemplate carries no screen fader");
  }
  fader = found;
  fader->uncover(1);
}

// Opens the HUD canvas alone. The two control canvases that onHideHUD also closes are opened by
// onshowcontrol.
void HUD_PopupManager::onShowHUD() { HUD->set_enabled(true); }

void HUD_PopupManager::onHideHUD() {
  HUD->set_enabled(false);
  VehicleCanvas->set_enabled(false);
  PlayerControls->set_enabled(false);
}

// Every schedule runs: a later message does not cancel the hide of an earlier one.
void HUD_PopupManager::ShowMessage(std::string Message, float time) {
  // With one message at 0 s for 3 s and another at 2 s for 3 s, the first hide fires at 3 s and
  // removes the second message after 1 s.
  SpecialMessage->set_text(std::move(Message));
  SpecialMessage->object().set_active(true);
  invoke("HideMessage", time, [this] { HideMessage(); });
}

// Changes the text but not its visibility: it is seen only if the message object is already
// active, and no hide is scheduled.
void HUD_PopupManager::ShowMessage(std::string Message) {
  SpecialMessage->set_text(std::move(Message));
}

void HUD_PopupManager::HideMessage() { SpecialMessage->object().set_active(false); }

void HUD_PopupManager::setObjectiveList(std::vector<std::string> l, int Val) {
  // Old rows are cleared first, since adding alone would append to them. The value comes last
  // because Val selects a row of the new list; it is not range checked here.
  ObjectiveList->clear_options();
  ObjectiveList->add_options(l);
  ObjectiveList->set_value(Val);
}

void HUD_PopupManager::onhideControl() {
  PauseButton->object().set_active(false);
  PlayerControls->set_enabled(false);
  // Stick throws when controlss has no joystick, in which case the vehicle canvas and the input
  // setting below stay as they were.
  engine::Joystick& stick = Stick();
  stick.set_domove(true);
  stick.abc();
  VehicleCanvas->set_enabled(false);
  engine().service<engine::Input>().set_simulate_mouse_with_touches(true);
}

void HUD_PopupManager::onshowcontrol() {
  // The GameManager is looked up on this same object, so both components must be placed together.
  auto* game = object().get_component<GameManager>();
  if (!game) throw engine::MissingReference("no GameManager beside the HUD");
  switch (game->levelManager->getPlayerState()) {
    // On foot, this reverses onhideControl for the pause button, the canvas and the joystick's
    // domove flag.
    case PlayerState::onFoot: {
      PauseButton->object().set_active(true);
      PlayerControls->set_enabled(true);
      engine().service<engine::Input>().set_simulate_mouse_with_touches(true);
      Stick().set_domove(false);
      // Enabling a canvas does not show it while its object is inactive, so the object is
      // activated too.
      PlayerControls->object().set_active(true);
      break;
    }
    case PlayerState::onRide:
      // Riding opens the vehicle canvas and leaves the on-foot canvas and joystick untouched.
      VehicleCanvas->set_enabled(true);
      break;
  }
}

// Looks the joystick up on each call and throws instead of returning null, so callers use the
// result without a check.
engine::Joystick& HUD_PopupManager::Stick() {
  auto* stick = controlss->get_component<engine::Joystick>();
  if (!stick) throw engine::MissingReference("no joystick on controlss");
  return *stick;
}

// Both ShowMessage overloads share one name, so each needs a cast to select its member pointer;
// fader is registered as hidden because start fills it.
template <>
const engine::Registered engine::Registration<HUD_PopupManager>::registered =
    engine::register_component<HUD_PopupManager>("HUD_PopupManager")
        .field("controlss", &HUD_PopupManager::controlss)
        .field("HUD", &HUD_PopupManager::HUD)
        .field("VehicleCanvas", &HUD_PopupManager::VehicleCanvas)
        .field("PlayerControls", &HUD_PopupManager::PlayerControls)
        .field("Minimap", &HUD_PopupManager::Minimap)
        .field("ScoreText", &HUD_PopupManager::ScoreText)
        .field("TimeText", &HUD_PopupManager::TimeText)
        // Private in code, yet the designer sets it.
        .field("SpecialMessage", &HUD_PopupManager::SpecialMessage)
        .field("PauseButton", &HUD_PopupManager::PauseButton)
        .field("SitInCar", &HUD_PopupManager::SitInCar)
        .field("GetOutOfCar", &HUD_PopupManager::GetOutOfCar)
        .field("ActionButton", &HUD_PopupManager::ActionButton)
        .field("PopCanvas", &HUD_PopupManager::PopCanvas)
        .field("PausePopup", &HUD_PopupManager::PausePopup)
        .field("LevelUpPopup", &HUD_PopupManager::LevelUpPopup)
        .field("LevelFailPopup", &HUD_PopupManager::LevelFailPopup)
        .field("RateUsPopup", &HUD_PopupManager::RateUsPopup)
        .field("StartOKButton", &HUD_PopupManager::StartOKButton)
        .field("LevelDescptionT", &HUD_PopupManager::LevelDescptionT)
        .field("LD", &HUD_PopupManager::LD)
        .field("faderTemplate", &HUD_PopupManager::faderTemplate)
        .field("fader", &HUD_PopupManager::fader, engine::Hidden)
        .field("AM", &HUD_PopupManager::AM, engine::Private)
        .field("ObjectiveList", &HUD_PopupManager::ObjectiveList)
        .field("ml", &HUD_PopupManager::ml, engine::Private)
        .field("CutSceneSkip", &HUD_PopupManager::CutSceneSkip)
        .method("onShowHUD", &HUD_PopupManager::onShowHUD)
        .method("onHideHUD", &HUD_PopupManager::onHideHUD)
        .method("ShowMessage", static_cast<void (HUD_PopupManager::*)(std::string, float)>(
                                   &HUD_PopupManager::ShowMessage))
        .method("ShowMessage", static_cast<void (HUD_PopupManager::*)(std::string)>(
                                   &HUD_PopupManager::ShowMessage))
        .method("HideMessage", &HUD_PopupManager::HideMessage)
        .method("setObjectiveList", &HUD_PopupManager::setObjectiveList)
        .method("onhideControl", &HUD_PopupManager::onhideControl)
        .method("onshowcontrol", &HUD_PopupManager::onshowcontrol);
