/*
 * Brakes and releases this object's own rigid body, not the one of the vehicle that enters.
 */
#include "missions/driving/roadevents/carstop.h"

#include "missions/driving/roadevents/RoadTrigger.h"

// Replaces any `carrb` set in the scene with the body on this object.
void carstop::start() { carrb = get_component<engine::RigidBody>(); }

void carstop::on_trigger_enter(engine::Collider& other) {
  if (roadevents::IsTagged(other, "PlayerVehicle")) roadevents::Brake(*carrb);
}

void carstop::on_trigger_exit(engine::Collider& other) {
  if (roadevents::IsTagged(other, "PlayerVehicle")) roadevents::Release(*carrb);
}

template <>
const engine::Registered engine::Registration<carstop>::registered =
    engine::register_component<carstop>("carstop").field("carrb", &carstop::carrb);
