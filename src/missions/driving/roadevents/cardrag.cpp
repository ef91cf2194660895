/*
 * Brakes `car`, which need not be the body that entered; no exit handler here releases it.
 */
#include "missions/driving/roadevents/cardrag.h"

#include "missions/driving/roadevents/RoadTrigger.h"

void cardrag::on_trigger_enter(engine::Collider& other) {
  if (roadevents::IsTagged(other, "PlayerVehicle")) roadevents::Brake(*car);
}

template <>
const engine::Registered engine::Registration<cardrag>::registered =
    engine::register_component<cardrag>("cardrag").field("car", &cardrag::car);
