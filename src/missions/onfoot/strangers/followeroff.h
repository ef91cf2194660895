#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"

// The stranger who follows the player: inside the volume the player may call the police, which
// sends the stranger running and, 9 s after the call, teaches the lesson and wins the level.
class followeroff : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> policebtn;
  engine::Ref<engine::SceneObject> policesoundobj;
  engine::Ref<engine::SceneObject> gameplaymusic;
  engine::Ref<engine::SceneObject> pedosit;
  engine::Ref<engine::SceneObject> pedorun;
  engine::Ref<engine::SceneObject> myplayer;
  engine::Ref<engine::SceneObject> moral;

  void on_trigger_enter(engine::Collider& other);
  void on_trigger_exit(engine::Collider& other);

  void policesound();

 private:
  friend struct engine::Registration<followeroff>;

  engine::Sequence RunOff();

  bool reported = false;
};
