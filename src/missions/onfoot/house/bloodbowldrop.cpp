#include "missions/onfoot/house/bloodbowldrop.h"

#include "missions/onfoot/house/inventory.h"

// Any body counts: the bowl in hand says who carries it.
void bloodbowldrop::on_trigger_enter(engine::Collider&) {
  if (inventory::instamce->bloodbowlinhand->active_self()) btn->set_active(true);
}

template <>
const engine::Registered engine::Registration<bloodbowldrop>::registered =
    engine::register_component<bloodbowldrop>("bloodbowldrop").field("btn", &bloodbowldrop::btn);
