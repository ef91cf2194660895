/*
 * Passes the player's entry on to TriggerClose, which throws if doorToOpen has no Animator; other
 * bodies are ignored.
 */
#include "missions/onfoot/house/doorclose.h"

#include "missions/onfoot/house/HouseActions.h"

void doorclose::on_trigger_enter(engine::Collider& other) {
  if (other.object().compare_tag("Player")) TriggerClose(*doorToOpen);
}

template <>
const engine::Registered engine::Registration<doorclose>::registered =
    engine::register_component<doorclose>("doorclose").field("doorToOpen", &doorclose::doorToOpen);
