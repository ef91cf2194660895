/*
 * Sends the navigation agent to the goal's position as read once at start, then copies the agent's
 * x and y velocity to the animator each frame so the animation follows the actual walk.
 */
#include "missions/onfoot/chase/NM_MoveToDes.h"

void NM_MoveToDes::start() {
  agent = get_component<engine::NavAgent>();
  anim = get_component<engine::Animator>();
  agent->set_destination(goal->position());
}

void NM_MoveToDes::update() {
  const glm::vec3& velocity = agent->velocity();
  anim->set_float("x", velocity.x);
  anim->set_float("y", velocity.y);
}

template <>
const engine::Registered engine::Registration<NM_MoveToDes>::registered =
    engine::register_component<NM_MoveToDes>("NM_MoveToDes")
        .field("goal", &NM_MoveToDes::goal)
        .field("agent", &NM_MoveToDes::agent, engine::Private)
        .field("anim", &NM_MoveToDes::anim, engine::Private);
