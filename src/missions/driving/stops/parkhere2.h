#pragma once

#include <array>

#include "missions/driving/stops/BusStop.h"
#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/time/Sequence.h"

// The simple stop. The player's vehicle standing in it holds the buses, shows their door
// cameras and opens the doors; each door camera found at each such step starts a chain that
// closes the doors 10 s later. The first chain to wait 10 s more ends the stop: the buses are
// released wherever they are, the controls come back, the objective is reported once and the
// stop hides itself, which ends every other chain.
class parkhere2 : public BusStop {
 public:
  engine::Ref<engine::Animator> bus1dooropen;
  engine::Ref<engine::Animator> bus2dooropen;
  engine::Ref<engine::Animator> bus3dooropen;
  engine::Ref<engine::Animator> bus4dooropen;
  engine::Ref<engine::Animator> bus5dooropen;
  engine::Ref<engine::Animator> bus6dooropen;

  void start();
  void on_trigger_stay(engine::Collider& other);

 private:
  friend struct engine::Registration<parkhere2>;

  std::array<const engine::Ref<engine::Animator>*, 6> Doors() const;
  // The stop's first child.
  engine::SceneObject& Marker() const;
  engine::Sequence waitt();
  engine::Sequence fade();
};
