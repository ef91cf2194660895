/*
 * Moves an object in a straight line over the XZ plane, one step per update. Setting a destination
 * only records the goal and marks it pending; the next update turns it into a path and starts
 * walking in the same call. Warping, resetting and disabling all clear goal, pending mark, path
 * and velocity together, while speed, stopping distance and the stopped flag survive.
 */
#include "platform/motion/NavAgent.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/scene/Engine.h"

namespace engine {

namespace {
// Float steps summed over many frames fall short of the goal by rounding; a remainder this
// small is walked at once so the agent arrives in the frame the distance predicts, and an
// agent this close counts as arrived.
constexpr float kArrivalSlack = 1e-3f;

glm::vec3 flat(const glm::vec3& v) { return {v.x, 0.0f, v.z}; }
}  // namespace

void NavAgent::set_speed(float speed) { speed_ = std::max(speed, 0.0f); }

void NavAgent::set_stopping_distance(float distance) {
  stopping_distance_ = std::max(distance, 0.0f);
}

bool NavAgent::set_destination(const glm::vec3& destination) {
  if (!active_and_enabled()) {
    engine().log().warning("NavAgent on " +
                           (destroyed() ? std::string("(destroyed)") : object().path()) +
                           ": destination refused, the agent is not active");
    return false;
  }
  destination_ = destination;
  has_destination_ = true;
  // An earlier path stays in force, so an agent given a new goal while walking has both has_path()
  // and path_pending() true until its next update.
  pending_ = true;
  return true;
}

glm::vec3 NavAgent::destination() const {
  return has_destination_ ? destination_ : object().transform().position();
}

float NavAgent::remaining_distance() const {
  if (!has_destination_) return 0;
  const float distance = glm::length(flat(destination_ - object().transform().position()));
  // Arrived, as far as walking goes; saying so exactly keeps the usual arrival check
  // `remaining_distance() <= stopping_distance()` true in spite of rounding.
  if (distance > stopping_distance_ && distance - stopping_distance_ <= kArrivalSlack) {
    // With a stopping distance of 2, a measured 2.0005 is reported as exactly 2.
    return stopping_distance_;
  }
  return distance;
}

void NavAgent::set_stopped(bool stopped) {
  stopped_ = stopped;
  if (stopped) velocity_ = glm::vec3(0.0f);
}

void NavAgent::warp(const glm::vec3& position) {
  object().transform().set_position(position);
  reset_path();
}

void NavAgent::reset_path() {
  has_destination_ = false;
  pending_ = false;
  has_path_ = false;
  velocity_ = glm::vec3(0.0f);
}

void NavAgent::update() {
  // Cleared first, so that each early return below leaves the velocity at zero.
  velocity_ = glm::vec3(0.0f);
  if (pending_) {
    pending_ = false;
    has_path_ = true;
  }
  if (!has_path_ || stopped_) return;
  const double dt = engine().time().delta_time();
  if (dt <= 0) return;

  Transform& transform = object().transform();
  const glm::vec3 position = transform.position();
  const glm::vec3 offset = flat(destination_ - position);
  const float distance = glm::length(offset);
  const float to_go = distance - stopping_distance_;
  // Also guards the division below: past this line the distance exceeds the slack, as the stopping
  // distance is never negative.
  if (to_go <= kArrivalSlack) return;

  const glm::vec3 direction = offset / distance;
  float step = static_cast<float>(speed_ * dt);
  // At speed 3.5 and dt 0.1 the step is 0.35; with 0.3505 to go it reaches 0.3495, so it is
  // stretched to 0.3505 and ends on the stopping point.
  if (step >= to_go - kArrivalSlack) step = to_go;
  if (step <= 0) return;
  const glm::vec3 next = position + direction * step;
  transform.set_position(next);
  // The point looked at lies ahead at the object's own height, so the agent does not pitch.
  transform.look_at(next + direction);
  // Uses the step really taken, so a shortened last step reports a lower speed.
  velocity_ = direction * static_cast<float>(step / dt);
}

template <>
const Registered Registration<NavAgent>::registered =
    register_component<NavAgent>("NavAgent")
        .property("speed", &NavAgent::speed, &NavAgent::set_speed)
        .property("stoppingDistance", &NavAgent::stopping_distance,
                  &NavAgent::set_stopping_distance)
        .property("isStopped", &NavAgent::is_stopped, &NavAgent::set_stopped, State)
        .property("destination", &NavAgent::destination)
        .property("remainingDistance", &NavAgent::remaining_distance)
        .property("velocity", &NavAgent::velocity)
        .method("SetDestination", &NavAgent::set_destination)
        .method("Warp", &NavAgent::warp)
        .method("ResetPath", &NavAgent::reset_path);

}  // namespace engine
