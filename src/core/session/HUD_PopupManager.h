/*
 * Holds the references to the gameplay screen's canvases, buttons, texts and popups, most of them
 * set in the scene, and declares the operations that switch them in groups. GameManager reaches it
 * through its own reference and through Instance, opening popups directly and leaving the HUD to
 * onShowHUD and onHideHUD.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScreenFader.h"
#include "platform/ui/Text.h"

class AudioManager;

// The single owner of the gameplay screen's widgets. Other components call the operations
// below or show and hide the panels it exposes; it builds nothing but the fader.
class HUD_PopupManager : public engine::Component {
 public:
  // Set in start, so it must not be used before this component has started.
  static engine::Shared<HUD_PopupManager> Instance;

  engine::Ref<engine::SceneObject> controlss;
  engine::Ref<engine::Canvas> HUD;
  engine::Ref<engine::Canvas> VehicleCanvas;
  engine::Ref<engine::Canvas> PlayerControls;
  engine::Ref<engine::SceneObject> Minimap;
  engine::Ref<engine::Text> ScoreText;
  engine::Ref<engine::Text> TimeText;
  engine::Ref<engine::Button> PauseButton;
  engine::Ref<engine::Button> SitInCar;
  engine::Ref<engine::Button> GetOutOfCar;
  engine::Ref<engine::Button> ActionButton;
  // Shared by the start button, the pause popup and the outcome panels; enabling it shows
  // whichever of its contents are active.
  engine::Ref<engine::Canvas> PopCanvas;
  engine::Ref<engine::SceneObject> PausePopup;
  engine::Ref<engine::SceneObject> LevelUpPopup;
  engine::Ref<engine::SceneObject> LevelFailPopup;
  engine::Ref<engine::SceneObject> RateUsPopup;
  engine::Ref<engine::Button> StartOKButton;
  engine::Ref<engine::Text> LevelDescptionT;
  engine::Ref<engine::SceneObject> LD;
  // Needed only in scenes that have no screen fader of their own.
  std::shared_ptr<engine::Template> faderTemplate;
  // Found or created by start, which overwrites an earlier value.
  engine::Ref<engine::ScreenFader> fader;
  engine::Ref<engine::Dropdown> ObjectiveList;
  engine::Ref<engine::Button> CutSceneSkip;

  void start();

  void onShowHUD();
  void onHideHUD();
  void ShowMessage(std::string Message, float time);
  void ShowMessage(std::string Message);
  void HideMessage();
  void setObjectiveList(std::vector<std::string> l, int Val);
  void onhideControl();
  // Depends on a GameManager on the same object and on its levelManager being set.
  void onshowcontrol();
  // The on-foot joystick on `controlss`.
  engine::Joystick& Stick();

 private:
  friend struct engine::Registration<HUD_PopupManager>;

  engine::Ref<engine::Text> SpecialMessage;
  engine::Ref<::AudioManager> AM;
  std::vector<std::string> ml;
};
