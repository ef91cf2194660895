/*
 * Shows whole-number fuel levels on a slider.
 */
#include "missions/driving/roadevents/fuel.h"

void fuel::SetMaxHealth(int health) {
  // The maximum is set before the value, so a full gauge of 80 is not measured against the
  // previous maximum.
  healthbar->set_max_value(static_cast<float>(health));
  healthbar->set_value(static_cast<float>(health));
}

void fuel::sethealth(int health) { healthbar->set_value(static_cast<float>(health)); }

template <>
const engine::Registered engine::Registration<fuel>::registered =
    engine::register_component<fuel>("fuel")
        .field("healthbar", &fuel::healthbar)
        .method("SetMaxHealth", &fuel::SetMaxHealth)
        .method("sethealth", &fuel::sethealth);
