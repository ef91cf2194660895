#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The end of the dark house: the player comes back with first aid in hand and is offered the
// final button, which plays the closing cut-scene and wins the level.
class lastmission : public engine::Component {
 public:
  static engine::Shared<lastmission> instance;  // set when the scene starts; nothing reads it

  engine::Ref<engine::SceneObject> lastbtn;
  engine::Ref<engine::SceneObject> bro1;
  engine::Ref<engine::SceneObject> bro2;
  engine::Ref<engine::SceneObject> bro3;
  engine::Ref<engine::SceneObject> ingamecutscene;
  int waittime = 0;

  void start();
  void on_trigger_enter(engine::Collider& other);

  void lastbtnn();

 private:
  friend struct engine::Registration<lastmission>;

  bool reported = false;
};
