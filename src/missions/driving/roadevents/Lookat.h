#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Lives `destroytime` seconds of game time from the start of its scene, then goes.
class Lookat : public engine::Component {
 public:
  int destroytime = 0;
  engine::Ref<engine::SceneObject> head;

  void start();
};
