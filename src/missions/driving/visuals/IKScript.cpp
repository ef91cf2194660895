/*
 * Copies a weight from the animation to the left hand's goal in each pass, using the animator
 * found in start. `LHandWeight` is overwritten each time, so a value set from elsewhere does not
 * last.
 */
#include "missions/driving/visuals/IKScript.h"

void IKScript::start() { animator = get_component<engine::Animator>(); }

void IKScript::on_animator_ik(int) {
  LHandWeight = animator->get_float("LHandWeight");
  animator->set_ik_position_weight(engine::AvatarIKGoal::LeftHand, LHandWeight);
  animator->set_ik_position(engine::AvatarIKGoal::LeftHand, LHandPos1->position());
}

template <>
const engine::Registered engine::Registration<IKScript>::registered =
    engine::register_component<IKScript>("IKScript")
        .field("animator", &IKScript::animator)
        .field("LHandPos1", &IKScript::LHandPos1)
        .field("LHandWeight", &IKScript::LHandWeight);
