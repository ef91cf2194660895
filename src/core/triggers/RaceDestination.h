#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

class LevelManager;

// The finish of a race against a rival: the level is lost when the rival gets there first.
class RaceDestination : public engine::Component {
 public:
  void start();
  void on_trigger_enter(engine::Collider& other);

 private:
  friend struct engine::Registration<RaceDestination>;

  engine::Ref<LevelManager> LM;
};
