#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class AudioManager;
class GameManager;
class LevelManager;

// The gym game: repetitions fill the effort bar until the repetition buttons go away, and
// holding the weight button down for `timeRemaining` seconds wins; letting go early loses.
class gyn : public engine::Component {
 public:
  engine::Ref<LevelManager> LM;
  float timeRemaining = 10;
  engine::Ref<engine::Text> timeText;
  engine::Ref<GameManager> GM;
  engine::Ref<engine::Image> Mask;
  engine::Ref<engine::SceneObject> myplayer;
  engine::Ref<engine::SceneObject> btn;
  engine::Ref<engine::SceneObject> btn1;
  engine::Ref<::AudioManager> AM;
  engine::Ref<engine::SceneObject> weighlong;
  bool c = true;
  bool timerIsRunning = false;

  void start();
  void update();
  void gym1();
  void gym2();
  void gym3();
  void gym4();
  void gym5();
  void gym5fail();

 private:
  friend struct engine::Registration<gyn>;

  void Repetition(const char* trigger);
  engine::Sequence Fade();

  float startTime = 0;
  bool a = false;
  bool d = false;
  // The hold has ended, won or lost; pressing the button again starts nothing.
  bool reported = false;
};
