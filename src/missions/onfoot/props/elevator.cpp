/*
 * Moves the lift in a straight line at a constant speed, with a step scaled by frame time. The
 * stop's position is read anew on each update, so `start` has to place it first.
 */
#include "missions/onfoot/props/elevator.h"

#include <glm/geometric.hpp>

#include "platform/scene/Engine.h"

namespace {

constexpr glm::vec3 kTopStop{-12, -12.28f, 8};
constexpr float kSpeed = 2;

}  // namespace

void elevator::start() { uppos->set_position(kTopStop); }

void elevator::update() {
  engine::Transform& lift = object().transform();
  const glm::vec3 here = lift.position();
  const glm::vec3 to_top = uppos->position() - here;
  const float left = glm::length(to_top);
  const float step = kSpeed * static_cast<float>(engine().time().delta_time());
  // When the distance left fits in this frame's step, the lift lands exactly on the stop. That
  // prevents overshoot and, once `left` is 0, a division by zero. With a 0.02 s frame the step is
  // 0.04, so 0.03 left is covered at once.
  lift.set_position(left <= step ? uppos->position() : here + to_top / left * step);
}

template <>
const engine::Registered engine::Registration<elevator>::registered =
    engine::register_component<elevator>("elevator")
        .field("uppos", &elevator::uppos)
        .field("downpos", &elevator::downpos);
