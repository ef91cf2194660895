/*
 * Checks how a NavAgent walks its object to a destination. set_destination() leaves a path
 * pending, and the next frame resolves it and takes the first step. Each step covers speed times
 * scaled frame time on the ground plane and ends at the stopping distance. Stopping the agent
 * keeps the path, while disabling it, warping it or resetting the path drops it. Frames last 1/60
 * s unless a test passes its own, so at speed 5 a step is 5/60, about 0.083 units.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "platform/motion/NavAgent.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::expect_near;
using testing::TestScene;

constexpr float kNear = 1e-4f;

// The members are initialised in the order they are declared, and each needs the one before it:
// the scene creates the walker and the walker holds the agent. Moving one up would use a member
// before it exists.
struct NavAgentFixture : ::testing::Test {
  NavAgentFixture() {
    // Starting half a unit above the ground makes a lost height show up in the position checks.
    walker.transform().set_position({0.0f, 0.5f, 0.0f});
    agent.set_speed(5.0f);
  }
  glm::vec3 position() const { return walker.transform().position(); }

  TestScene t;
  SceneObject& walker = t.create("Walker");
  NavAgent& agent = walker.add_component<NavAgent>();
};

using NavAgentPath = NavAgentFixture;
using NavAgentWalk = NavAgentFixture;

TEST_F(NavAgentPath, PendingUntilTheNextFrame) {
  ASSERT_TRUE(agent.set_destination({10.0f, 3.0f, 0.0f}));
  EXPECT_TRUE(agent.path_pending());
  EXPECT_FALSE(agent.has_path());
  // The distance is known before the path is resolved. The target lies 2.5 units higher, which
  // does not count.
  EXPECT_FLOAT_EQ(agent.remaining_distance(), 10.0f);
  t.run(1);
  EXPECT_FALSE(agent.path_pending());
  EXPECT_TRUE(agent.has_path());
  agent.set_destination({-4.0f, 0.0f, 0.0f});
  EXPECT_TRUE(agent.path_pending());
  t.run(1);
  EXPECT_FALSE(agent.path_pending());
}

// The distance is measured on the ground plane and the agent walks on it at its own height,
// facing where it goes.
TEST_F(NavAgentPath, WalksTheGroundPlane) {
  walker.transform().set_position({0.0f, 5.0f, 0.0f});
  // The ground offsets 3 and 4 give a distance of 5 and the direction (0.6, 0, 0.8). The height of
  // -7 is ignored, so the walker stays at 5.
  agent.set_destination({3.0f, -7.0f, 4.0f});
  EXPECT_FLOAT_EQ(agent.remaining_distance(), 5.0f);
  t.run(1);
  const glm::vec3 direction(0.6f, 0.0f, 0.8f);
  expect_near(position(), glm::vec3(0.0f, 5.0f, 0.0f) + direction * (5.0f / 60.0f));
  expect_near(walker.transform().forward(), direction);
  expect_near(agent.velocity(), direction * 5.0f, 1e-3f);
  EXPECT_NEAR(agent.remaining_distance(), 5.0f - 5.0f / 60.0f, kNear);
}

// Arrival comes in the frame that distance, speed and scaled frame time predict, and the
// agent never passes the point `stoppingDistance` short of the destination.
TEST(NavAgentArrival, FramePredictedBySpeedAndTime) {
  struct Case {
    float distance, speed, stopping;
    double dt, time_scale;
    int frames;
  };
  // The frames are (distance - stopping) / (speed * dt * scale), rounded up. The second row gives
  // 8 / (5 / 60) = 96, the fourth 1 / 0.4 = 2.5 and so 3, and the last 99.5 / (20 / 60) = 298.5
  // and so 299.
  const std::vector<Case> cases = {
      {10.0f, 5.0f, 0.0f, 1.0 / 60, 1.0, 120},  {10.0f, 5.0f, 2.0f, 1.0 / 60, 1.0, 96},
      {7.0f, 3.5f, 0.0f, 1.0 / 30, 1.0, 60},    {1.0f, 4.0f, 0.0f, 0.1, 1.0, 3},
      {10.0f, 5.0f, 0.0f, 1.0 / 60, 2.0, 60},   {10.0f, 5.0f, 0.0f, 1.0 / 60, 0.5, 240},
      {100.0f, 20.0f, 0.5f, 1.0 / 60, 1.0, 299}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.distance << " at " << c.speed << " stopping "
                                      << c.stopping << " scale " << c.time_scale);
    TestScene t;
    SceneObject& o = t.create("Walker");
    NavAgent& agent = o.add_component<NavAgent>();
    agent.set_speed(c.speed);
    agent.set_stopping_distance(c.stopping);
    t.engine.time().set_time_scale(c.time_scale);
    agent.set_destination({0.0f, 0.0f, c.distance});
    int frames = 0;
    // The arrival check game code writes, taken exactly.
    while (frames < 10000 && agent.remaining_distance() > agent.stopping_distance()) {
      t.run(1, c.dt);
      ++frames;
      ASSERT_LE(o.transform().position().z, c.distance - c.stopping + kNear) << frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_NEAR(o.transform().position().z, c.distance - c.stopping, kNear);
    // Further frames must neither creep forward nor swing back. After arrival the velocity is
    // zero, but the path is kept.
    t.run(3, c.dt);
    EXPECT_NEAR(o.transform().position().z, c.distance - c.stopping, kNear);
    EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
    EXPECT_TRUE(agent.has_path());
  }
}

TEST_F(NavAgentWalk, OneLongFrameStopsAtTheStoppingPoint) {
  for (float stopping : {0.0f, 2.0f}) {
    // Puts the walker back at the start and drops the path of the previous round.
    agent.warp({0.0f, 0.5f, 0.0f});
    agent.set_stopping_distance(stopping);
    agent.set_destination({-6.0f, 0.0f, 8.0f});
    // At speed 5, a 100 s frame would allow 500 units, while the target is 10 away. The step is
    // cut to 10 or 8 units, depending on the stopping distance.
    t.run(1, 100.0);
    EXPECT_NEAR(agent.remaining_distance(), stopping, kNear);
    expect_near(position(),
                glm::vec3(-0.6f, 0.0f, 0.8f) * (10.0f - stopping) + glm::vec3(0.0f, 0.5f, 0.0f));
  }
}

TEST_F(NavAgentWalk, StartingWithinStoppingDistanceStaysPut) {
  // The target is 2 units away and the agent may stop 3 short of it, so it has already arrived. It
  // must not back off to reach a distance of 3.
  agent.set_stopping_distance(3.0f);
  agent.set_destination({2.0f, 0.0f, 0.0f});
  t.run(5);
  expect_near(position(), {0.0f, 0.5f, 0.0f});
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
}

TEST_F(NavAgentWalk, NoMovementWithoutScaledTime) {
  t.engine.time().set_time_scale(0.0);
  agent.set_destination({10.0f, 0.0f, 0.0f});
  t.run(30);
  expect_near(position(), {0.0f, 0.5f, 0.0f});
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
  // The path is resolved even while scaled time stands still, so the first frame after the scale
  // returns to 1 already takes a full step.
  EXPECT_TRUE(agent.has_path());
  t.engine.time().set_time_scale(1.0);
  t.run(1);
  EXPECT_NEAR(position().x, 5.0f / 60.0f, kNear);
}

TEST_F(NavAgentWalk, StoppedAgentHoldsItsPath) {
  agent.set_destination({10.0f, 0.0f, 0.0f});
  t.run(6);
  const glm::vec3 held = position();
  agent.set_stopped(true);
  // The velocity drops to zero with the call itself, without waiting for a frame.
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
  t.run(10);
  EXPECT_EQ(position(), held);
  EXPECT_TRUE(agent.has_path());
  agent.set_stopped(false);
  // The kept path needs no new destination and no pending frame, so walking resumes with a full
  // step.
  t.run(1);
  EXPECT_NEAR(position().x, held.x + 5.0f / 60.0f, kNear);
}

// A chase moves the object itself while it holds the agent: the agent leaves that placement
// alone, keeps its destination, and once released walks there from where the chase left it.
TEST_F(NavAgentWalk, HeldAgentLeavesMovesOfOthersAndWalksOnFromThere) {
  agent.set_destination({10.0f, 0.5f, 0.0f});
  t.run(1);
  agent.set_stopped(true);
  for (int i = 0; i < 30; ++i) {
    // Thirty moves of 0.1 along z add up to 3 units, which the held agent must neither undo nor
    // add to.
    walker.transform().translate({0.0f, 0.0f, 0.1f});
    t.run(1);
  }
  const glm::vec3 chased = position();
  EXPECT_NEAR(chased.z, 3.0f, kNear);
  EXPECT_EQ(agent.destination(), glm::vec3(10.0f, 0.5f, 0.0f));
  EXPECT_EQ(agent.velocity(), glm::vec3(0.0f));
  agent.set_stopped(false);
  t.run(1);
  // The direction is taken from where the chase ended, not from the line walked before it. Height
  // is left out on both sides, as in the walk itself.
  const glm::vec3 back =
      glm::normalize(glm::vec3(10.0f, 0.0f, 0.0f) - glm::vec3(chased.x, 0, chased.z));
  expect_near(position(), chased + back * (5.0f / 60.0f));
  // About 10.4 units remain, which is some 125 steps, so 240 frames are ample.
  t.run(240);
  expect_near(position(), {10.0f, 0.5f, 0.0f});
}

TEST_F(NavAgentWalk, DisabledOrInactiveAgentDoesNotMove) {
  agent.set_destination({10.0f, 0.0f, 0.0f});
  t.run(6);
  const glm::vec3 held = position();

  agent.set_enabled(false);
  // Disabling drops the path at once. A destination given while disabled is refused with false and
  // a log line, not saved for later.
  EXPECT_FALSE(agent.has_path());
  EXPECT_FALSE(agent.set_destination({10.0f, 0.0f, 0.0f}));
  EXPECT_EQ(
      t.engine.log().count("NavAgent on /Walker: destination refused, the agent is not active"),
      1u);
  t.run(10);
  EXPECT_EQ(position(), held);
  agent.set_enabled(true);
  // Enabling the agent again does not bring the old walk back. The caller has to set a new
  // destination.
  t.run(5);
  EXPECT_EQ(position(), held);

  agent.set_destination({10.0f, 0.0f, 0.0f});
  // This destination was accepted, but the object goes inactive before any frame can act on it.
  walker.set_active(false);
  t.run(5);
  EXPECT_EQ(position(), held);
  EXPECT_FALSE(agent.set_destination({10.0f, 0.0f, 0.0f}));
}

TEST_F(NavAgentWalk, WarpPlacesAndDropsThePath) {
  agent.set_destination({10.0f, 0.0f, 0.0f});
  t.run(3);
  // Unlike walking, a warp also sets the height. The destination becomes the new place, so the
  // remaining distance is 0 and arrival checks hold at once.
  agent.warp({1.0f, 2.0f, 3.0f});
  EXPECT_FALSE(agent.has_path());
  EXPECT_FALSE(agent.path_pending());
  EXPECT_FLOAT_EQ(agent.remaining_distance(), 0.0f);
  t.run(3);
  EXPECT_EQ(position(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(agent.destination(), glm::vec3(1.0f, 2.0f, 3.0f));
}

// Field names are those scene files use.
TEST_F(NavAgentWalk, DesignerFieldsAndOperations) {
  NavAgent& fresh = t.create("Fresh").add_component<NavAgent>();
  EXPECT_TRUE(values_equal(get_field(fresh, "speed"), Value(3.5)));
  EXPECT_TRUE(values_equal(get_field(fresh, "stoppingDistance"), Value(0.0)));
  // A whole number is accepted for a float field. The negative speed below is raised to 0 rather
  // than refused.
  set_field(agent, "stoppingDistance", Value(2));
  set_field(agent, "speed", Value(-1.0));
  EXPECT_FLOAT_EQ(agent.stopping_distance(), 2.0f);
  EXPECT_FLOAT_EQ(agent.speed(), 0.0f);
  // At speed 60 one frame covers exactly one unit, which makes the steps below easy to read.
  set_field(agent, "speed", Value(60.0));
  EXPECT_TRUE(values_equal(call_method(agent, "SetDestination", {Value(glm::vec3(0, 0, 10))}),
                           Value(true)));
  t.run(1);
  EXPECT_NEAR(position().z, 1.0f, kNear);
  set_field(agent, "isStopped", Value(true));
  t.run(1);
  EXPECT_NEAR(position().z, 1.0f, kNear);
  call_method(agent, "ResetPath", {});
  EXPECT_FALSE(agent.has_path());
}

// What a walk looks like from outside is read-only: it can be read, not written, and a copy of a
// walking object starts without the original's walk.
TEST_F(NavAgentWalk, WalkStateIsReadOnly) {
  agent.set_destination({0.0f, 0.0f, 10.0f});
  t.run(1);
  EXPECT_TRUE(values_equal(get_field(agent, "destination"), Value(glm::vec3(0, 0, 10))));
  // One step of 5/60 has been taken from 10, leaving about 9.917.
  EXPECT_TRUE(values_equal(get_field(agent, "remainingDistance"), Value(10.0 - 5.0 / 60.0)));
  EXPECT_TRUE(values_equal(get_field(agent, "velocity"), Value(glm::vec3(0, 0, 5))));
  for (const char* field : {"destination", "remainingDistance", "velocity"}) {
    SCOPED_TRACE(field);
    EXPECT_THROW(set_field(agent, field, Value(glm::vec3(1, 2, 3))), ValueError);
  }
  SceneObject& copy = t.engine.instantiate(walker);
  auto* copied = copy.get_component<NavAgent>();
  // The checks below read through this pointer, so a missing component has to end the test here.
  ASSERT_NE(copied, nullptr);
  EXPECT_FALSE(copied->has_path());
  EXPECT_FLOAT_EQ(copied->remaining_distance(), 0.0f);
}

}  // namespace
}  // namespace engine
