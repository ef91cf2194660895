#pragma once

#include "missions/onfoot/chase/PatrolWalker.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"

// A character that patrols and chases the player while the player has their back to it; close
// behind the player it catches them, which loses the level and freezes play 4 s later. The
// chase radius is 7 on level 4 and 5 elsewhere.
class teachercaught : public PatrolWalker {
 public:
  engine::Ref<engine::SceneObject> teacher;
  engine::Ref<engine::SceneObject> mplayer;
  engine::Ref<engine::SceneObject> playe;
  engine::Ref<engine::SceneObject> fAILSOUND;
  engine::Ref<engine::SceneObject> Sound1;
  engine::Ref<engine::SceneObject> sound2;
  int level = 0;

  void start();
  void update();

 private:
  friend struct engine::Registration<teachercaught>;

  void Catch();
  engine::Sequence Freeze();

  bool a = false;
  int x = 5;
};
