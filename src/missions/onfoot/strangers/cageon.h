#pragma once

#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The cage trap: the player lures the stranger under the cage while keeping clear of it. The
// stranger caught with the player well away wins; the player walking into the trap loses.
class cageon : public engine::Component {
 public:
  engine::PlacementRef cubep;
  engine::PlacementRef pedop;
  engine::PlacementRef mplayer;
  engine::Ref<engine::SceneObject> eventcam;
  engine::Ref<engine::SceneObject> laugh;
  engine::Ref<engine::SceneObject> moral;
  engine::Ref<engine::SceneObject> gameplaymusic;
  engine::Ref<engine::SceneObject> cage;
  engine::Ref<engine::SceneObject> myPlayer;  // held only

  void update();
  void on_trigger_enter(engine::Collider& other);
  void on_trigger_stay(engine::Collider& other);

  void cageoon();

 private:
  friend struct engine::Registration<cageon>;

  bool b = false;  // held only
  bool reported = false;
};
