#pragma once

#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

// A banana that reaches the volume trips `ped` and wins the level; the timer stops with it.
class ballcol : public engine::Component {
 public:
  engine::Ref<engine::Animator> ped;

  void on_trigger_enter(engine::Collider& other);

 private:
  friend struct engine::Registration<ballcol>;

  bool reported = false;
};
