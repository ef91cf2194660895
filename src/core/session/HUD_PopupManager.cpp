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
  onHideHUD();
  engine::ScreenFader* found = engine::ScreenFader::find(engine());
  if (!found) {
    if (!faderTemplate || !faderTemplate->root) {
      throw engine::MissingReference("unset faderTemplate and no screen fader in the scene");
    }
    found = engine()
                .instantiate(*faderTemplate->root)
                .get_component_in_children<engine::ScreenFader>(true);
    if (!found) throw engine::MissingReference("faderTemplate carries no screen fader");
  }
  fader = found;
  fader->uncover(1);
}

void HUD_PopupManager::onShowHUD() { HUD->set_enabled(true); }

void HUD_PopupManager::onHideHUD() {
  HUD->set_enabled(false);
  VehicleCanvas->set_enabled(false);
  PlayerControls->set_enabled(false);
}

// Every schedule runs: a later message does not cancel the hide of an earlier one.
void HUD_PopupManager::ShowMessage(std::string Message, float time) {
  SpecialMessage->set_text(std::move(Message));
  SpecialMessage->object().set_active(true);
  invoke("HideMessage", time, [this] { HideMessage(); });
}

void HUD_PopupManager::ShowMessage(std::string Message) {
  SpecialMessage->set_text(std::move(Message));
}

void HUD_PopupManager::HideMessage() { SpecialMessage->object().set_active(false); }

void HUD_PopupManager::setObjectiveList(std::vector<std::string> l, int Val) {
  ObjectiveList->clear_options();
  ObjectiveList->add_options(l);
  ObjectiveList->set_value(Val);
}

void HUD_PopupManager::onhideControl() {
  PauseButton->object().set_active(false);
  PlayerControls->set_enabled(false);
  engine::Joystick& stick = Stick();
  stick.set_domove(true);
  stick.abc();
  VehicleCanvas->set_enabled(false);
  engine().service<engine::Input>().set_simulate_mouse_with_touches(true);
}

void HUD_PopupManager::onshowcontrol() {
  auto* game = object().get_component<GameManager>();
  if (!game) throw engine::MissingReference("no GameManager beside the HUD");
  switch (game->levelManager->getPlayerState()) {
    case PlayerState::onFoot: {
      PauseButton->object().set_active(true);
      PlayerControls->set_enabled(true);
      engine().service<engine::Input>().set_simulate_mouse_with_touches(true);
      Stick().set_domove(false);
      PlayerControls->object().set_active(true);
      break;
    }
    case PlayerState::onRide:
      VehicleCanvas->set_enabled(true);
      break;
  }
}

engine::Joystick& HUD_PopupManager::Stick() {
  auto* stick = controlss->get_component<engine::Joystick>();
  if (!stick) throw engine::MissingReference("no joystick on controlss");
  return *stick;
}

struct HUD_PopupManagerFields {
  static auto make() {
    using H = HUD_PopupManager;
    return engine::register_component<H>("HUD_PopupManager")
        .field("controlss", &H::controlss)
        .field("HUD", &H::HUD)
        .field("VehicleCanvas", &H::VehicleCanvas)
        .field("PlayerControls", &H::PlayerControls)
        .field("Minimap", &H::Minimap)
        .field("ScoreText", &H::ScoreText)
        .field("TimeText", &H::TimeText)
        // Private in code, yet the designer sets it.
        .field("SpecialMessage", &H::SpecialMessage)
        .field("PauseButton", &H::PauseButton)
        .field("SitInCar", &H::SitInCar)
        .field("GetOutOfCar", &H::GetOutOfCar)
        .field("ActionButton", &H::ActionButton)
        .field("PopCanvas", &H::PopCanvas)
        .field("PausePopup", &H::PausePopup)
        .field("LevelUpPopup", &H::LevelUpPopup)
        .field("LevelFailPopup", &H::LevelFailPopup)
        .field("RateUsPopup", &H::RateUsPopup)
        .field("StartOKButton", &H::StartOKButton)
        .field("LevelDescptionT", &H::LevelDescptionT)
        .field("LD", &H::LD)
        .field("faderTemplate", &H::faderTemplate)
        .field("fader", &H::fader, engine::Hidden)
        .field("AM", &H::AM, engine::Private)
        .field("ObjectiveList", &H::ObjectiveList)
        .field("ml", &H::ml, engine::Private)
        .field("CutSceneSkip", &H::CutSceneSkip)
        .method("onShowHUD", &H::onShowHUD)
        .method("onHideHUD", &H::onHideHUD)
        .method("ShowMessage", static_cast<void (H::*)(std::string, float)>(&H::ShowMessage))
        .method("ShowMessage", static_cast<void (H::*)(std::string)>(&H::ShowMessage))
        .method("HideMessage", &H::HideMessage)
        .method("setObjectiveList", &H::setObjectiveList)
        .method("onhideControl", &H::onhideControl)
        .method("onshowcontrol", &H::onshowcontrol);
  }
};

static const auto registration = HUD_PopupManagerFields::make();
