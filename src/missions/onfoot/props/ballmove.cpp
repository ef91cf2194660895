/*
 * Mirrors the player's presence in the volume to an animator flag; bodies with other tags leave it
 * alone.
 */
#include "missions/onfoot/props/ballmove.h"

#include "platform/scene/SceneObject.h"

void ballmove::on_trigger_enter(engine::Collider& other) {
  if (other.object().compare_tag("Player")) myplayer->set_bool("pushball", true);
}

void ballmove::on_trigger_exit(engine::Collider& other) {
  // Nothing else here clears the flag, so the pushing state lasts until this exit arrives.
  if (other.object().compare_tag("Player")) myplayer->set_bool("pushball", false);
}

template <>
const engine::Registered engine::Registration<ballmove>::registered =
    engine::register_component<ballmove>("ballmove").field("myplayer", &ballmove::myplayer);
