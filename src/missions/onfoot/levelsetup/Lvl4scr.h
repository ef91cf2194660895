#pragma once

#include "platform/media/Animator.h"
#include "platform/scene/Component.h"

class GameManager;

// The flag level: the flag waves from the start and the level is won 12 s later.
class Lvl4scr : public engine::Component {
 public:
  engine::Ref<GameManager> gamemanager;
  engine::Ref<engine::Animator> flaganimator;

  void start();

 private:
  friend struct engine::Registration<Lvl4scr>;

  bool reported = false;
};
