/*
 * Moves a Joystick through set_axes, its named fields and abc, and checks that axes are limited,
 * here from -2 to -1, and that the stick reads zero while domove is set.
 */
#include <gtest/gtest.h>

#include "platform/ui/Joystick.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

struct JoystickTest : ::testing::Test {
  TestScene t;
  Joystick& stick = t.create("Stick").add_component<Joystick>();
};

TEST_F(JoystickTest, AxesStayWhereTheDragLeftThemWithinTheirRange) {
  stick.set_axes(0.5f, -2.0f);
  t.run(3);
  EXPECT_FLOAT_EQ(stick.x(), 0.5f);
  EXPECT_FLOAT_EQ(stick.y(), -1.0f);
  stick.abc();
  EXPECT_FLOAT_EQ(stick.x(), 0.0f);
  EXPECT_FLOAT_EQ(stick.y(), 0.0f);
}

TEST_F(JoystickTest, DomoveHoldsTheStickAtRestUntilCleared) {
  stick.set_axes(1, 1);
  set_field(stick, "domove", Value(true));
  EXPECT_FLOAT_EQ(stick.x(), 0.0f);
  stick.set_axes(0.3f, 0.3f);
  set_field(stick, "x", Value(0.7));
  EXPECT_TRUE(values_equal(get_field(stick, "x"), Value(0.0)));
  EXPECT_TRUE(values_equal(get_field(stick, "y"), Value(0.0)));

  stick.set_domove(false);
  // Clearing domove brings back neither the 0.3 nor the 0.7 written meanwhile: the axes read zero
  // until set_axes is called again.
  EXPECT_FLOAT_EQ(stick.x(), 0.0f);
  stick.set_axes(0.3f, -0.4f);
  EXPECT_FLOAT_EQ(stick.x(), 0.3f);
  EXPECT_FLOAT_EQ(stick.y(), -0.4f);
}

}  // namespace
}  // namespace engine
