#pragma once

#include <array>
#include <vector>

#include "platform/media/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The keep-fit game: one of four exercise buttons lights up at random for 2 s, 4 s after a
// prompt starts; a press inside the window scores 10, and 100 wins. Prompts follow one another,
// 1 s apart, until the game is won.
class forcePT : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Animator>> anim;
  int countt = 0;
  // Sit-ups, push-ups, circles, belly, in this order.
  std::vector<engine::Ref<engine::Button>> btns;
  bool a = true;
  bool b = false;
  int scorevalue = 0;
  engine::Ref<engine::Text> score;
  engine::Ref<engine::SceneObject> levelsucesss;
  engine::Ref<engine::SceneObject> GM;
  engine::Ref<engine::SceneObject> levelfail;
  engine::Ref<engine::SceneObject> btnsss;
  engine::Ref<engine::SceneObject> controlss;
  float timer = 10;

  void start();
  void update();
  void situpss();
  void pushups();
  void circless();
  void bellys();
  void clickk();

 private:
  friend struct engine::Registration<forcePT>;

  static constexpr int kButtons = 4;

  // `locks` are the entries of `btns` whose clicks then close the window.
  void Exercise(const char* trigger, std::initializer_list<int> locks);
  engine::Button& Entry(int index) const;
  void ScorePress();
  engine::Sequence Prompt();
  engine::Sequence NextPrompt();

  bool IsActiveNot = true;
  bool reported = false;
  bool scoredInWindow = false;
  std::array<bool, kButtons> locked{};
};
