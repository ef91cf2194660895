#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

class GameManager;

// The player reaching the volume ends the level: won when `go` is set, lost otherwise.
class Lvl6scr : public engine::Component {
 public:
  engine::Ref<GameManager> gamemanager;
  bool go = false;

  void on_trigger_enter(engine::Collider& other);

 private:
  friend struct engine::Registration<Lvl6scr>;

  bool reported = false;
};
