#pragma once

#include "platform/media/Renderer.h"
#include "platform/scene/Component.h"

// An arrow whose texture scrolls sideways at a steady speed: the offset of its renderer's own
// material is the game time since the start times `scrollSpeed`.
class ArrowSign : public engine::Component {
 public:
  float scrollSpeed = -1.0f;

  void start();
  void update();

 private:
  friend struct engine::Registration<ArrowSign>;

  engine::Ref<engine::Renderer> Plane;
};
