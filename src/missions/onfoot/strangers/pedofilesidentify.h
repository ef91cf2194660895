#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Button.h"

// Judging a stranger: near the stranger the player answers with a right or a wrong button, and
// may read a tip first. The first answer decides the level.
class pedofilesidentify : public engine::Component {
 public:
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::SceneObject> Tip;
  engine::Ref<engine::SceneObject> canvass;
  engine::Ref<engine::SceneObject> moralimage;

  void start();
  void on_trigger_enter(engine::Collider& other);
  void on_trigger_exit(engine::Collider& other);

  void wrongbtn();
  void rightbtn();
  void Tipp();

 private:
  friend struct engine::Registration<pedofilesidentify>;

  engine::Sequence ShowTip();

  bool reported = false;
};
