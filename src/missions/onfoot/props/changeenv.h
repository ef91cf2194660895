#pragma once

#include <string>

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The player, on foot or driving, reaching the volume swaps the scenery half a second later:
// `env1` goes, `env2` comes.
class changeenv : public engine::Component {
 public:
  std::string tagname;  // not read
  engine::Ref<engine::SceneObject> env1;
  engine::Ref<engine::SceneObject> env2;

  void on_trigger_enter(engine::Collider& other);
};
