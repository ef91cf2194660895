/*
 * Checks that a walker heads for its target through its navigation agent, keeps following when the
 * target moves, and stays put without logging when it has no target or its agent is disabled.
 */
#include <gtest/gtest.h>

#include "platform/motion/NavAgent.h"
#include "platform/motion/WalkToTarget.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

struct WalkToTargetTest : ::testing::Test {
  TestScene t;
  SceneObject& walker = t.create("Walker");
  NavAgent& agent = walker.add_component<NavAgent>();
  WalkToTarget& walk = walker.add_component<WalkToTarget>();
  SceneObject& goal = t.create("Goal");
};

TEST_F(WalkToTargetTest, WalksTheAgentToTheTargetAndFollowsItWhenItMoves) {
  goal.transform().set_position({10, 0, 0});
  walk.target = &goal;
  t.run_seconds(1);
  EXPECT_NEAR(walker.transform().position().x, 3.5f, 1e-3f);
  // The target pointer is not assigned again, so the new position must be picked up from the goal
  // itself. Placing it at the walker's x makes the second leg run along z only.
  goal.transform().set_position({3.5f, 0, 10});
  t.run_seconds(1);
  EXPECT_NEAR(walker.transform().position().x, 3.5f, 1e-3f);
  EXPECT_NEAR(walker.transform().position().z, 3.5f, 1e-3f);
}

TEST_F(WalkToTargetTest, WaitsQuietlyWithoutATargetOrAnActiveAgent) {
  t.run(5);
  walk.target = &goal;
  goal.transform().set_position({10, 0, 0});
  agent.set_enabled(false);
  t.run(5);
  EXPECT_FLOAT_EQ(walker.transform().position().x, 0.0f);
  EXPECT_TRUE(t.engine.log().lines().empty());
}

}  // namespace
}  // namespace engine
