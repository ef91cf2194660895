#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

class ItemManager;

// The course vehicle's pick-up volume: collects the items it meets, and refuels the course
// (sounding the alarm) when the player's body enters it.
class ItemTrigger : public engine::Component {
 public:
  engine::Ref<ItemManager> manager;

  void start();
  void on_trigger_enter(engine::Collider& other);

 private:
  friend struct engine::Registration<ItemTrigger>;

  bool alarmed = false;
};
