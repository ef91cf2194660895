/*
 * Swaps the two arrow objects when a body tagged "PlayerVehicle" enters. Both calls set fixed
 * states, so a repeated entry gives the same result.
 */
#include "missions/driving/roadevents/activenextstop.h"

#include "missions/driving/roadevents/RoadTrigger.h"

void activenextstop::on_trigger_enter(engine::Collider& other) {
  if (!roadevents::IsTagged(other, "PlayerVehicle")) return;
  nextaroows->set_active(true);
  priviousarrow->set_active(false);
}

template <>
const engine::Registered engine::Registration<activenextstop>::registered =
    engine::register_component<activenextstop>("activenextstop")
        .field("nextaroows", &activenextstop::nextaroows)
        .field("priviousarrow", &activenextstop::priviousarrow);
