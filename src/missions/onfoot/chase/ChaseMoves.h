#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Transform.h"

// The moves a chasing character makes toward the player, shared by the chasers.
namespace chase {

// Dot product of the unit direction from `chaser` to `player` with the player's forward: above
// 0.8 the player has their back to the chaser. 0 when the two stand at one point.
float Facing(const engine::Transform& chaser, const engine::Transform& player);

// Turns `self` toward `target` by at most 15 x `dt` radians, looking along the new direction
// with the world up.
void TurnStep(engine::Transform& self, const glm::vec3& target, double dt);

// Moves `self` straight toward `target` by at most 1.0 x `dt`, never past it.
void StepToward(engine::Transform& self, const glm::vec3& target, double dt);

}  // namespace chase
