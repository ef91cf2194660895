#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "missions/onfoot/chase/ChaseMoves.h"
#include "support/EngineTestSupport.h"

namespace {

using engine::testing::TestScene;

constexpr float kNear = 1e-4f;

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

// Facing is the player's forward against the direction from the chaser: 1 with the player's
// back squarely to the chaser, -1 looking at it, 0 at one point.
TEST(ChaseFacing, PlayerForwardAgainstDirectionFromChaser) {
  struct Case {
    glm::vec3 player, player_angles;
    float facing;
  };
  const std::vector<Case> cases = {
      {{0, 0, 4}, {0, 0, 0}, 1.0f}, {{0, 0, 4}, {0, 180, 0}, -1.0f}, {{0, 0, 4}, {0, 90, 0}, 0.0f},
      {{3, 0, 4}, {0, 0, 0}, 0.8f}, {{0, 0, 0}, {0, 0, 0}, 0.0f},
  };
  TestScene t;
  engine::SceneObject& chaser = t.create("Chaser");
  engine::SceneObject& player = t.create("Player");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.player.x << "," << c.player.z << " yaw " << c.player_angles.y);
    player.transform().set_position(c.player);
    player.transform().set_euler_angles(c.player_angles);
    EXPECT_NEAR(chase::Facing(chaser.transform(), player.transform()), c.facing, kNear);
  }
}

// The turn goes at most 15 radians a second toward the target and stops on it.
TEST(ChaseTurn, LimitedToFifteenRadiansASecond) {
  struct Case {
    glm::vec3 target;
    double dt;
    float turned;  // radians from the start direction (+z)
  };
  const float quarter = static_cast<float>(M_PI / 2);
  const std::vector<Case> cases = {
      {{10, 0, 0}, 1.0 / 60, 0.25f},   // a quarter turn wanted, a frame's 0.25 given
      {{10, 0, 0}, 0.2, quarter},      // a long frame reaches it, no further
      {{0, 0, -10}, 1.0 / 60, 0.25f},  // straight behind: turns all the same
      {{0, 0, 10}, 1.0 / 60, 0.0f},
  };
  TestScene t;
  engine::SceneObject& chaser = t.create("Chaser");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.target.x << "," << c.target.z << " dt " << c.dt);
    chaser.transform().set_euler_angles({0, 0, 0});
    chase::TurnStep(chaser.transform(), c.target, c.dt);
    const glm::vec3 forward = chaser.transform().forward();
    EXPECT_NEAR(AngleBetween(forward, {0, 0, 1}), c.turned, 1e-3f);
    EXPECT_NEAR(forward.y, 0.0f, kNear);
  }
}

TEST(ChaseStep, OneUnitASecondNeverPastTheTarget) {
  TestScene t;
  engine::SceneObject& chaser = t.create("Chaser");
  chase::StepToward(chaser.transform(), {0, 3, 4}, 0.5);
  engine::testing::expect_near(chaser.transform().position(), glm::vec3(0, 0.3f, 0.4f));
  chase::StepToward(chaser.transform(), {0, 3, 4}, 10.0);
  engine::testing::expect_near(chaser.transform().position(), glm::vec3(0, 3, 4));
}

}  // namespace
