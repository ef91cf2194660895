/*
 * Remembers whether the player's vehicle is in the zone and publishes the zone through `instance`,
 * where the boarding stop reads `a` before it holds the buses.
 */
#include "missions/driving/stops/parkhere.h"

engine::Shared<parkhere> parkhere::instance;

void parkhere::start() { instance = this; }

void parkhere::on_trigger_stay(engine::Collider& other) {
  if (other.object().compare_tag("PlayerVehicle")) a = true;
}

void parkhere::on_trigger_exit(engine::Collider&) { a = false; }

template <>
const engine::Registered engine::Registration<parkhere>::registered =
    engine::register_component<parkhere>("parkhere").field("a", &parkhere::a);
