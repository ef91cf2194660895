#pragma once

#include "missions/onfoot/chase/PatrolWalker.h"
#include "platform/scene/SceneObject.h"

// A patrolling chaser whose catch radius follows the chosen difficulty: a catch shows the fail
// camera, loses the level and sends the player back to the respawn placement; the resume
// button of the caught screen plays on from there.
class teachercaught11 : public PatrolWalker {
 public:
  static engine::Shared<teachercaught11> instacce;

  engine::Ref<engine::SceneObject> teacher;
  engine::Ref<engine::SceneObject> mplayer;
  engine::Ref<engine::SceneObject> fAILSOUND;
  engine::Ref<engine::SceneObject> failcam;
  int x = 0;
  int level = 0;
  engine::PlacementRef playerrespwanposition;
  engine::Ref<engine::SceneObject> failpopup;

  void start();
  void update();
  void onfailresume();

 private:
  friend struct engine::Registration<teachercaught11>;

  void Catch();

  // A catch waits for the resume button: until then the player is not caught again.
  bool a = false;
};
