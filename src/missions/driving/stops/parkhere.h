#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The park zone of a boarding stop: `a` tells whether the player's vehicle stands in it. Any
// body leaving the zone clears it; the vehicle's next step in the zone sets it again.
class parkhere : public engine::Component {
 public:
  // The zone whose scene started last.
  static engine::Shared<parkhere> instance;

  bool a = false;

  void start();
  void on_trigger_stay(engine::Collider& other);
  void on_trigger_exit(engine::Collider& other);
};
