#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// A phone-shopping popup of a mission: six items at their prices; the popup stays open between
// purchases, and the third purchase shows the coin and the task and closes it.
class onlineshopping : public engine::Component {
 public:
  int a = 0;  // items bought
  engine::Ref<engine::SceneObject> buypopup;
  engine::Ref<engine::SceneObject> coin;
  engine::Ref<engine::SceneObject> task;

  void update();

  void buy10();
  void buy15();
  void buy20();
  void buy25();
  void buy30();
  void buy40();

 private:
  void BuyFor(int price);
};
