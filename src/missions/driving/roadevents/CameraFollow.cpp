/*
 * Moves the camera a fixed share of the remaining way on each physics step.
 */
#include "missions/driving/roadevents/CameraFollow.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace {

// Of the remaining way, per physics step.
constexpr float kApproach = 0.1f;

}  // namespace

void CameraFollow::fixed_update() {
  engine::Transform& own = object().transform();
  const glm::vec3 from = own.position();
  const glm::vec3 aim = target->position();
  // With the aim 10 units away on X, the first step covers 1 and the second 0.9. Passing `from.y`
  // on both sides keeps the height.
  own.set_position(glm::mix(from, glm::vec3(aim.x, from.y, aim.z + ZOffset), kApproach));
}

template <>
const engine::Registered engine::Registration<CameraFollow>::registered =
    engine::register_component<CameraFollow>("CameraFollow")
        .field("target", &CameraFollow::target)
        .field("ZOffset", &CameraFollow::ZOffset);
