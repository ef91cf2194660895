/*
 * Reacts to colliders entering the volume: each entry is logged, but just those tagged Item switch
 * levelfail on and controls off.
 */
#include "core/triggers/fail.h"

#include "platform/scene/Engine.h"

void fail::on_trigger_enter(engine::Collider& other) {
  engine().log().info("fail volume entered");
  if (!other.object().compare_tag("Item")) return;
  levelfail->set_active(true);
  controls->set_active(false);
}

template <>
const engine::Registered engine::Registration<fail>::registered =
    engine::register_component<fail>("fail")
        .field("levelfail", &fail::levelfail)
        .field("controls", &fail::controls);
