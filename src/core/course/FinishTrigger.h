#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"

class ItemManager;

// The finish line of a driving course: pays the finish award, keeps the level's best time and
// stops the player's vehicle. It acts once, and not at all once the fuel has run out.
class FinishTrigger : public engine::Component {
 public:
  static constexpr double kStopDelay = 3;

  engine::Ref<engine::SceneObject> FinishMenu;
  int AwardedScore = 4300;
  engine::Ref<ItemManager> manager;

  void start();
  void on_trigger_enter(engine::Collider& other);

 private:
  friend struct engine::Registration<FinishTrigger>;

  engine::Sequence Finishing();

  bool Entered = false;
};
