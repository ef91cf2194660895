#pragma once

#include "missions/onfoot/MissionOutcome.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

class AudioManager;

// The yoga game: taps fill the effort bar and alternate the poses of the player and three
// other characters; a full bar wins, an empty one loses.
class joging : public engine::Component {
 public:
  engine::Ref<::AudioManager> AM;
  engine::Ref<engine::SceneObject> myPlayer;
  engine::Ref<engine::SceneObject> y1;
  engine::Ref<engine::SceneObject> y2;
  engine::Ref<engine::SceneObject> y3;
  engine::Ref<engine::SceneObject> GM;
  engine::Ref<engine::Image> Mask;

  void start();
  void update();
  void btn();

 private:
  friend struct engine::Registration<joging>;

  void End(MissionOutcome outcome);

  bool a = true;
  bool d = false;
  bool e = false;
  bool reported = false;
};
