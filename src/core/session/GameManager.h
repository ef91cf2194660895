#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Canvas.h"

class AudioManager;
class HUD_PopupManager;
class LevelManager;

// How many of the three stars a level won with `time_left` seconds on its last objective earns;
// the bounds are strict, so exactly 5 s, exactly 10 s and 50 s or more earn none.
int StarsForTimeLeft(float time_left);

// Owns the moments when normal play stops: pause, the won and failed panels, the start of play
// after the level description and the buttons of those screens. Each such moment is also an
// advert break.
class GameManager : public engine::Component {
 public:
  static engine::Shared<GameManager> Instance;

  engine::Ref<HUD_PopupManager> hudPopupManager;
  engine::Ref<::AudioManager> AudioManager;
  engine::Ref<LevelManager> levelManager;
  engine::Ref<engine::SceneObject> carss;
  engine::Ref<engine::SceneObject> star1;
  engine::Ref<engine::SceneObject> star2;
  engine::Ref<engine::SceneObject> star3;
  engine::Ref<engine::Canvas> newcont;
  bool gamestart = false;

  void start();
  void update();

  void onSuccess();
  void onFail();

  void StartOK();
  void OnPause();
  void OnResume();
  void onReload();
  void onHome();
  void onHomeSuccess();
  void onNextLevel();
  void onVideoSkip();
  void onRateUs();
  void OnRateUsLater();
  void onHideObjective();
  void ggggg();

 private:
  engine::Sequence Success();
  engine::Sequence failed();

  void AdvertBreak();
  // Linear drag of the vehicle list's entries 0 to 5: 10 holds them, 0 releases them.
  void SetVehicleDrag(float drag);
  void PlayClick();
  void ShowOutcomePanel(engine::SceneObject& panel);
  void OpenNextLevelSelect();
};
