#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

// The wounded character: the player walking in with first aid in hand is offered the button that
// treats the wound and uses the first aid up.
class firstaidgive : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> firdaidinhand;
  engine::Ref<engine::SceneObject> firstaidaction;
  engine::Ref<engine::SceneObject> patient1;
  engine::Ref<engine::SceneObject> patient2;
  engine::Ref<engine::SceneObject> bloodparticle;
  engine::Ref<engine::Button> firstaidbtninpanel;

  void on_trigger_enter(engine::Collider& other);

  void firstaidactionbtnfun();
};
