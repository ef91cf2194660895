#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

// The goggles: from the scene's start the button is offered for 3 s of every 18. Pressing it
// (`gogle`) shows the effect for 3 s and withdraws the button until the next offer.
class gogles : public engine::Component {
 public:
  static engine::Shared<gogles> instance;  // set when the scene starts; nothing reads it

  engine::Ref<engine::Button> goglebtn;
  engine::Ref<engine::SceneObject> myparticle;
  engine::Ref<engine::SceneObject> canv;

  void start();
  void gogle();

 private:
  void Offer();
};
