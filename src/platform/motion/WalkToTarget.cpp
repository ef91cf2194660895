/*
 * Hands the target's current position to the object's NavAgent on each update, so the agent
 * follows it.
 */
#include "platform/motion/WalkToTarget.h"

#include "platform/motion/NavAgent.h"

namespace engine {

void WalkToTarget::update() {
  const Transform* goal = target.get();
  if (!goal) return;
  NavAgent* agent = get_component<NavAgent>();
  // Checked here because set_destination would log a warning every frame.
  if (!agent || !agent->active_and_enabled()) return;
  agent->set_destination(goal->position());
}

template <>
const Registered Registration<WalkToTarget>::registered =
    register_component<WalkToTarget>("WalkToTarget")
        .field("target", &WalkToTarget::target)
        .order(-10);

}  // namespace engine
