#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// A hold button: held, it times the hold and starts the lift; let go, it loses the level.
// Bound to a button's pointer press and release (`OnPress`, `OnRelease`).
class btnjog : public engine::Component {
 public:
  // Shared by every hold button.
  static bool mouseDown;

  engine::Ref<engine::SceneObject> myplayer;
  float timeMouseDown = 0;

  void update();
  void OnPress();
  void OnRelease();

 private:
  friend struct engine::Registration<btnjog>;

  bool reported = false;
};
