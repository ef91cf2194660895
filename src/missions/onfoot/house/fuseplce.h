#pragma once

#include <string>

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The fuse box: reached with the fuse in hand, it offers the button that puts the fuse in and
// the lights on, after which the box leaves play.
class fuseplce : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> btn;
  engine::Ref<engine::SceneObject> lightt;
  std::string ObjectiveName;
  engine::Ref<engine::SceneObject> fuse;

  void on_trigger_enter(engine::Collider& other);

  void lightfnn();
};
