#pragma once

#include <vector>

#include "platform/media/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class AudioManager;

// The dance game: every 4 s one of four move buttons lights up and must be pressed before the
// next one lights. A missed prompt or a wrong press costs one of three lives; ten right
// presses win.
class Lvl7scr : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> gamemanager;
  engine::Ref<::AudioManager> AM;
  std::vector<engine::Ref<engine::Button>> buttons;
  std::vector<engine::Ref<engine::Text>> livesnscore;
  engine::Ref<engine::Animator> playeranimator;

  void start();
  void update();

  void dance0();
  void dance1();
  void dance2();
  void dance3();

 private:
  friend struct engine::Registration<Lvl7scr>;

  void Prompt();
  void Dance(int move);
  void LoseLife();
  // Every move button back to its dimmed colour.
  void DimButtons();
  void SetButtonAlpha(int move, float alpha);

  int lives = 0;
  int score = 0;
  int currentval = 0;
  bool canpress = false;
  bool runonce = false;
};
