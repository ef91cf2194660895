#pragma once

#include <string>

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// A shop stand of a mission: the player walks in, buys an item for 20 money from its popup,
// and after three items (three visits, since a purchase closes the popup) carries the bag and
// has done the objective.
class shopping : public engine::Component {
 public:
  int a = 0;  // items bought
  engine::Ref<engine::SceneObject> buypopup;
  engine::Ref<engine::SceneObject> bag;
  engine::Ref<engine::SceneObject> p1;
  engine::Ref<engine::SceneObject> p2;
  std::string ObjectiveName = "3";

  void update();
  void on_trigger_enter(engine::Collider& other);

  void yesbtn();
  void nobtn();
};
