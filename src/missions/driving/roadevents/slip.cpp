/*
 * Swaps the two characters when a body tagged "b" enters; leaving the patch does not swap them
 * back.
 */
#include "missions/driving/roadevents/slip.h"

#include "missions/driving/roadevents/RoadTrigger.h"

void slip::on_trigger_enter(engine::Collider& other) {
  if (!roadevents::IsTagged(other, "b")) return;
  walkingplayer->set_active(false);
  sliperplayer->set_active(true);
}

template <>
const engine::Registered engine::Registration<slip>::registered =
    engine::register_component<slip>("slip")
        .field("walkingplayer", &slip::walkingplayer)
        .field("sliperplayer", &slip::sliperplayer);
