#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The quit confirmation popup of a menu screen.
class menu : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> exitpopup;

  // A menu screen runs at full speed, in landscape.
  void start();
  void exit();
  void exityes();
  void exitno();
};
