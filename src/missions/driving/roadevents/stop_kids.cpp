#include "missions/driving/roadevents/stop_kids.h"

#include "missions/driving/roadevents/RoadTrigger.h"
#include "missions/onfoot/chase/NM_MoveToDes.h"
#include "platform/media/Animator.h"

// The walk-to-goal component feeds the walking animation each frame, so it goes off first.
void stop_kids::on_trigger_enter(engine::Collider& other) {
  if (!roadevents::IsTagged(other, "ped")) return;
  roadevents::Required<NM_MoveToDes>(other.object()).set_enabled(false);
  roadevents::Required<engine::Animator>(other.object()).play("HumanoidIdle");
}

template <>
const engine::Registered engine::Registration<stop_kids>::registered =
    engine::register_component<stop_kids>("stop_kids");
