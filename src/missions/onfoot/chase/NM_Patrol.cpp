/*
 * Runs the shared patrol with no chase: start fetches the agent and animator, then each frame
 * Patrol begins a leg if one is due before FeedAnimation passes the agent's velocity to the
 * animator.
 */
#include "missions/onfoot/chase/NM_Patrol.h"

void NM_Patrol::start() { TakeWalker(); }

void NM_Patrol::update() {
  Patrol();
  FeedAnimation();
}

template <>
const engine::Registered engine::Registration<NM_Patrol>::registered =
    engine::register_component<NM_Patrol>("NM_Patrol")
        .field("points", &NM_Patrol::points)
        .field("destPoint", &NM_Patrol::destPoint, engine::Private)
        .field("agent", &NM_Patrol::agent, engine::Private)
        .field("MoveToStart", &NM_Patrol::MoveToStart)
        .field("isRandom", &NM_Patrol::isRandom)
        .field("anim", &NM_Patrol::anim, engine::Private)
        .field("go", &NM_Patrol::go, engine::Private);
