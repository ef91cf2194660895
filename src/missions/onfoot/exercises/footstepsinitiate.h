#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// A trail of footprints: from 10 s after the scene starts, every 3 s, a copy of `footprint`
// at `feetposition` turned as `feetrot`, each gone 10 s later.
class footstepsinitiate : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> footprint;
  engine::PlacementRef feetposition;
  engine::PlacementRef feetrot;
  bool playerin = false;

  void start();
  void on_trigger_enter(engine::Collider& other);
  void on_trigger_exit(engine::Collider& other);

 private:
  void Print();
};
