#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// A crate falling off the truck onto the volume loses the level on the spot: the failure panel
// shows at once, without an advert or a sound, and the truck stops.
class truckload : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> car;

  void on_trigger_enter(engine::Collider& other);
};
