#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

// The player's damage bar: full when the scene starts, each body tagged "Traffic" that reaches
// the volume takes a twentieth of it, and the hit that empties it loses the level.
class damage : public engine::Component {
 public:
  engine::Ref<engine::Image> mask;

  void start();
  void on_trigger_enter(engine::Collider& other);

 private:
  friend struct engine::Registration<damage>;

  bool reported = false;
};
