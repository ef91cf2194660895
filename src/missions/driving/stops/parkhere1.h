#pragma once

#include <array>

#include "missions/driving/stops/BusStop.h"
#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"

// The boarding stop. While the player's vehicle stands in it and in the park zone, the buses
// are held and watched through their door cameras; the doors open, two waiting characters walk
// to the boarding point, and 5 s later the screen is covered for a second while they board and
// the seated passengers appear. The doors close at 6 s; at 11 s the buses are released, the
// controls come back and the stop's objective is reported. A later visit only hides the marker.
class parkhere1 : public BusStop {
 public:
  engine::Ref<engine::SceneObject> parkcube;
  engine::Ref<engine::Animator> bus1dooropen;
  engine::Ref<engine::Animator> bus2dooropen;
  engine::Ref<engine::Animator> bus3dooropen;
  engine::Ref<engine::Animator> bus4dooeopen;
  engine::Ref<engine::Animator> bus5dooropen;
  engine::Ref<engine::Animator> bns6dooropen;
  engine::Ref<engine::SceneObject> aichtracter;
  engine::Ref<engine::SceneObject> aichtracter1;
  engine::Ref<engine::SceneObject> inbus1characters;
  bool dooropen = false;

  void start();
  void on_trigger_stay(engine::Collider& other);

 private:
  friend struct engine::Registration<parkhere1>;

  std::array<const engine::Ref<engine::Animator>*, 6> Doors() const;
  void SendWalkers();
  engine::Sequence waitt();
  engine::Sequence fade();
};
