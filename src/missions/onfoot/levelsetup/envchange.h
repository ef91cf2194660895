#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Picks the scenery when the scene starts: `env` shown, `preenv` hidden.
class envchange : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> env;
  engine::Ref<engine::SceneObject> preenv;

  void start();
};
