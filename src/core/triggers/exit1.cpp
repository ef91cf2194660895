/*
 * Deactivates its own object, then sets the time scale to 1, normal speed.
 */
#include "core/triggers/exit1.h"

#include "platform/scene/Engine.h"

void exit1::exitt() {
  object().set_active(false);
  engine().time().set_time_scale(1);
}

template <>
const engine::Registered engine::Registration<exit1>::registered =
    engine::register_component<exit1>("exit1").method("exitt", &exit1::exitt);
