/*
 * Schedules a scenery swap when a body tagged "Player" or "PlayerVehicle" enters; bodies with
 * other tags are ignored.
 */
#include "missions/onfoot/props/changeenv.h"

namespace {

constexpr double kSwapDelay = 0.5;

}  // namespace

void changeenv::on_trigger_enter(engine::Collider& other) {
  const engine::SceneObject& body = other.object();
  if (!body.compare_tag("Player") && !body.compare_tag("PlayerVehicle")) return;
  // Nothing bars another entry: it asks for the swap again, which sets the same two states and so
  // changes nothing.
  invoke("Swap", kSwapDelay, [this] {
    env1->set_active(false);
    env2->set_active(true);
  });
}

template <>
const engine::Registered engine::Registration<changeenv>::registered =
    engine::register_component<changeenv>("changeenv")
        .field("tagname", &changeenv::tagname)
        .field("env1", &changeenv::env1)
        .field("env2", &changeenv::env2);
