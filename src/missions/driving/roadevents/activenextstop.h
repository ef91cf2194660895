#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The player's vehicle reaching a stop turns the road's arrows on to the next stop, each time
// it enters.
class activenextstop : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> nextaroows;
  engine::Ref<engine::SceneObject> priviousarrow;

  void on_trigger_enter(engine::Collider& other);
};
