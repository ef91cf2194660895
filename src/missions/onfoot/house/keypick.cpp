/*
 * Filters trigger entries by the Player tag before showing pickkey1; leaving the trigger hides
 * nothing here.
 */
#include "missions/onfoot/house/keypick.h"

void keypick::on_trigger_enter(engine::Collider& other) {
  if (other.object().compare_tag("Player")) pickkey1->set_active(true);
}

template <>
const engine::Registered engine::Registration<keypick>::registered =
    engine::register_component<keypick>("keypick").field("pickkey1", &keypick::pickkey1);
