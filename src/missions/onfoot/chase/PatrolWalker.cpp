/*
 * Drives a patrol as a cycle: Patrol notices that the agent has arrived, and Leg waits, picks a
 * point and sends the agent there. The flag go marks a leg as pending between the two. TakeWalker
 * must run first, since the other methods use the agent and animator it fetches.
 */
#include "missions/onfoot/chase/PatrolWalker.h"

#include <cstddef>

#include "platform/scene/Engine.h"

namespace {

constexpr float kArrived = 0.5f;
constexpr double kStand = 4;

}  // namespace

void PatrolWalker::TakeWalker() {
  agent = get_component<engine::NavAgent>();
  anim = get_component<engine::Animator>();
}

void PatrolWalker::Patrol() {
  if (held) {
    agent->set_stopped(false);
    held = false;
  }
  if (!agent->path_pending() && agent->remaining_distance() < kArrived && !go) {
    // Set before the wait begins; otherwise every frame of the 4 s stand would start another leg.
    go = true;
    start_sequence(Leg());
  }
}

void PatrolWalker::Hold() {
  agent->set_stopped(true);
  held = true;
}

void PatrolWalker::FeedAnimation() {
  const glm::vec3& velocity = agent->velocity();
  anim->set_float("x", velocity.x);
  anim->set_float("y", velocity.y);
}

// With no points the leg stays pending, so the character stands and the log says why once.
engine::Sequence PatrolWalker::Leg() {
  co_await engine::wait_seconds(kStand);
  const int count = static_cast<int>(points.size());
  if (count == 0) {
    engine().log().warning(type().name + " on " + object().path() + ": no patrol points");
    co_return;
  }
  // The last point is never drawn at random.
  const int index = isRandom ? engine().random().range(0, count - 1) : destPoint;
  if (index < 0 || index >= count) {
    engine().log().warning(type().name + " on " + object().path() + ": no patrol point " +
                           std::to_string(index));
    co_return;
  }
  agent->set_destination(points[static_cast<std::size_t>(index)]->position());
  // With 3 points destPoint runs 0, 1, 2, 0. Without MoveToStart it stays where it is.
  if (MoveToStart) destPoint = (destPoint + 1) % count;
  go = false;
}
