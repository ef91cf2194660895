#include "missions/onfoot/chase/ChaseMoves.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace chase {

namespace {

constexpr float kTurnRate = 15;   // radians per second
constexpr float kChaseSpeed = 1;  // units per second
constexpr float kTiny = 1e-6f;

// `from` turned toward `to` by at most `max_angle` radians, its length kept.
glm::vec3 RotateTowards(const glm::vec3& from, const glm::vec3& to, float max_angle) {
  const float length = glm::length(from);
  if (length < kTiny || glm::length(to) < kTiny) return from;
  const glm::vec3 a = from / length;
  const glm::vec3 b = glm::normalize(to);
  const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  if (angle <= max_angle) return b * length;
  glm::vec3 axis = glm::cross(a, b);
  if (glm::length(axis) < kTiny) {
    // Opposite directions: any axis across them turns one into the other; turn about the
    // vertical, as a character turns round.
    axis = std::abs(a.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  }
  return glm::angleAxis(max_angle, glm::normalize(axis)) * a * length;
}

}  // namespace

float Facing(const engine::Transform& chaser, const engine::Transform& player) {
  const glm::vec3 offset = player.position() - chaser.position();
  const float distance = glm::length(offset);
  if (distance < kTiny) return 0;
  return glm::dot(offset / distance, player.forward());
}

void TurnStep(engine::Transform& self, const glm::vec3& target, double dt) {
  const glm::vec3 facing =
      RotateTowards(self.forward(), target - self.position(), kTurnRate * static_cast<float>(dt));
  self.look_at(self.position() + facing);
}

void StepToward(engine::Transform& self, const glm::vec3& target, double dt) {
  const glm::vec3 position = self.position();
  const glm::vec3 offset = target - position;
  const float distance = glm::length(offset);
  const float step = kChaseSpeed * static_cast<float>(dt);
  if (distance <= step || distance < kTiny) {
    self.set_position(target);
  } else {
    self.set_position(position + offset / distance * step);
  }
}

}  // namespace chase
