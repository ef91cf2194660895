#pragma once

#include "core/checkpoints/ChainMarker.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"

// A chain marker that sends the player elsewhere: behind the HUD's fader it places the player
// at `TargetLocation`, swaps the two environments and hands over to the next marker.
class Transponder : public ChainMarker {
 public:
  engine::PlacementRef TargetLocation;
  engine::Ref<engine::SceneObject> OldEnv;
  engine::Ref<engine::SceneObject> NewEnv;

  void on_trigger_enter(engine::Collider& other);

 private:
  engine::Sequence Teleport(engine::Ref<engine::SceneObject> body);
  // Shows whichever environment is hidden while the other is shown; leaves any other pair.
  void SwapEnvironments();
};
