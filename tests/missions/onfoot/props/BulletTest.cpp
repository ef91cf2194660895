#include <gtest/gtest.h>

#include "missions/onfoot/props/Bullet.h"
#include "platform/physics/Collider.h"
#include "support/EngineTestSupport.h"

namespace {

using engine::testing::TestScene;

// A shot with a one-second life, at each frame rate the game must hold.
class BulletTest : public ::testing::TestWithParam<int> {
 protected:
  BulletTest() : shot(t.create("Shot")) { shot->add_component<Bullet>().lifeTime = 1; }
  double frame() const { return 1.0 / GetParam(); }

  TestScene t;
  engine::Ref<engine::SceneObject> shot;
};

TEST_P(BulletTest, GoesWhenItsLifeEnds) {
  t.run_seconds(0.95, frame());
  EXPECT_TRUE(shot);
  t.run_seconds(0.1, frame());
  EXPECT_FALSE(shot);
  EXPECT_EQ(t.engine.log().error_count(), 0u);
}

// A contact on the frame the timer is due removes it once: the timer does not act on a shot
// already on its way out.
TEST_P(BulletTest, AContactAsItsLifeEndsRemovesItOnce) {
  t.run_seconds(1.0 - frame(), frame());
  ASSERT_TRUE(shot);
  shot->send_contact(engine::Contact{});
  t.run(2, frame());
  EXPECT_FALSE(shot);
  EXPECT_EQ(t.engine.log().error_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, BulletTest, ::testing::Values(20, 60, 240));

}  // namespace
