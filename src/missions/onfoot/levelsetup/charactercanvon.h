#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The character shop over the level: `shopbtn` opens it and pauses the game with the HUD's
// money, time, task and pause widgets and the movement controls away; `slectbtnfn` closes it
// and brings all of them back.
class charactercanvon : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> panel;
  engine::Ref<engine::SceneObject> popoupcanv;
  engine::Ref<engine::SceneObject> timee;
  engine::Ref<engine::SceneObject> pausebtn;
  engine::Ref<engine::SceneObject> taskk;
  engine::Ref<engine::SceneObject> myshopbtn;
  engine::Ref<engine::SceneObject> coinimage;

  void shopbtn();
  void slectbtnfn();

 private:
  void ShowHud(bool shown);
};
