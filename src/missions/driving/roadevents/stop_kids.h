#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

// Pedestrians that reach the volume stop walking and stand idle.
class stop_kids : public engine::Component {
 public:
  void on_trigger_enter(engine::Collider& other);
};
