#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Three map panels, one shown at a time, and the way home to the garage.
class maponoff : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> map1;
  engine::Ref<engine::SceneObject> map2;
  engine::Ref<engine::SceneObject> map3;

  void mapp1();
  void mapp2();
  void mapp3();
  void gohome();

 private:
  void ShowOnly(const engine::Ref<engine::SceneObject>& shown);
};
