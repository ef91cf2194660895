#include <gtest/gtest.h>

#include <cmath>
#include <glm/vec3.hpp>

#include "missions/driving/roadevents/CameraFollow.h"
#include "support/EngineTestSupport.h"

namespace {

using engine::testing::TestScene;

// A camera at height 20 over a target at (10, 0, 10), aiming 5 short of it along Z, played at
// frame rates whose frames hold two, one, a half and a quarter physics step.
class CameraFollowTest : public ::testing::TestWithParam<int> {
 protected:
  CameraFollowTest() {
    engine::SceneObject& target = t.create("Target");
    target.transform().set_position({10, 0, 10});
    engine::SceneObject& camera = t.create("TopCam");
    camera.transform().set_position({0, 20, 0});
    follow = &camera.add_component<CameraFollow>();
    follow->target = engine::PlacementRef(&target);
    follow->ZOffset = -5;
  }
  glm::vec3 camera_after_steps(int steps) {
    t.run(steps * GetParam() / 50, 1.0 / GetParam());
    return follow->object().transform().position();
  }

  TestScene t;
  CameraFollow* follow = nullptr;
};

// Each step covers a tenth of what is left, so n steps leave 0.9^n of the way.
TEST_P(CameraFollowTest, CoversATenthOfTheRestEachPhysicsStep) {
  for (int steps : {2, 10, 40}) {
    SCOPED_TRACE(steps);
    const float left = std::pow(0.9f, static_cast<float>(steps));
    const glm::vec3 at = camera_after_steps(steps);
    EXPECT_NEAR(at.x, 10 * (1 - left), 1e-3);
    EXPECT_FLOAT_EQ(at.y, 20);
    EXPECT_NEAR(at.z, 5 * (1 - left), 1e-3);
    t.find("/TopCam").transform().set_position({0, 20, 0});
  }
  EXPECT_EQ(t.engine.log().error_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CameraFollowTest, ::testing::Values(25, 50, 100, 200));

}  // namespace
