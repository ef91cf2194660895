/*
 * Tests Transform::rotate_around, which moves an object on a circle about a world-space axis
 * through a point and turns it by the same angle. A table of cases gives the start and the
 * expected end, and each case runs on a root object and on a child of a transformed parent. A
 * separate test repeats small steps to see that rounding errors do not build up.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <ostream>
#include <string>

#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::expect_near;
using testing::TestScene;

// The start values, point and axis are in world space and the angles in degrees; position and
// euler are the expected result.
struct OrbitCase {
  const char* what;
  glm::vec3 start;
  glm::vec3 start_euler;
  glm::vec3 point;
  glm::vec3 axis;
  float degrees;
  glm::vec3 position;
  glm::vec3 euler;
};

// GoogleTest calls this to print the parameter, so a failure shows the case's description instead
// of raw bytes.
void PrintTo(const OrbitCase& c, std::ostream* os) { *os << c.what; }

class RotateAround : public ::testing::TestWithParam<OrbitCase> {};

// A root object and the same object under a moved, turned and scaled parent end at the same
// world placement: the orbit is in world space.
TEST_P(RotateAround, MovesOnTheCircleAndTurnsByTheSameAngle) {
  const OrbitCase& c = GetParam();
  TestScene t;
  SceneObject& root = t.create("Root");
  SceneObject& parent = t.create("Parent");
  // None of these values is neutral, so treating the point or axis as local to the parent would
  // give a wrong result for the child.
  parent.transform().set_local_position({-3, 2, 7});
  parent.transform().set_local_euler_angles({10, 70, 0});
  parent.transform().set_local_scale({2, 2, 2});
  SceneObject& child = parent.create_child("Child");
  for (SceneObject* o : {&root, &child}) {
    SCOPED_TRACE(std::string(c.what) + (o == &root ? " (root)" : " (child)"));
    // Sets the world placement, so both objects start at the same place although the child's local
    // values differ.
    o->transform().set_position_and_rotation(c.start, euler_to_quat(c.start_euler));
    o->transform().rotate_around(c.point, c.axis, c.degrees);
    expect_near(o->transform().position(), c.position);
    // Measures the angle between the two rotations, as equal rotations can have different Euler
    // angles.
    EXPECT_LT(rotation_angle(o->transform().rotation(), euler_to_quat(c.euler)), 0.01f);
  }
}

// In the first case the offset from the point, (2, 0, 0), turns into (0, 0, -2), so the object
// ends at (10, 0, 3). In the height case the offset (2, 3, 0) turns by 180 degrees into (-2, 3,
// 0), giving (8, 4, 5), and the yaw goes from 30 to 210.
INSTANTIATE_TEST_SUITE_P(
    Transform, RotateAround,
    ::testing::Values(
        // +90 about up turns +X into -Z, as a +90 yaw turns +Z into +X.
        OrbitCase{"quarter turn about up",
                  {12, 0, 5},
                  {0, 0, 0},
                  {10, 0, 5},
                  {0, 1, 0},
                  90,
                  {10, 0, 3},
                  {0, 90, 0}},
        OrbitCase{"the other way",
                  {12, 0, 5},
                  {0, 0, 0},
                  {10, 0, 5},
                  {0, 1, 0},
                  -90,
                  {10, 0, 7},
                  {0, 270, 0}},
        OrbitCase{"height above the point is kept",
                  {12, 4, 5},
                  {0, 30, 0},
                  {10, 1, 5},
                  {0, 1, 0},
                  180,
                  {8, 4, 5},
                  {0, 210, 0}},
        OrbitCase{"an axis of any length",
                  {12, 0, 5},
                  {0, 0, 0},
                  {10, 0, 5},
                  {0, 25, 0},
                  90,
                  {10, 0, 3},
                  {0, 90, 0}},
        OrbitCase{"a point on the axis only turns",
                  {10, 3, 5},
                  {0, 0, 0},
                  {10, 0, 5},
                  {0, 1, 0},
                  45,
                  {10, 3, 5},
                  {0, 45, 0}},
        // About +X, +Y turns into +Z.
        OrbitCase{
            "a level axis", {0, 2, 0}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, 90, {0, 0, 2}, {90, 0, 0}},
        OrbitCase{"a whole turn",
                  {1, 2, 3},
                  {5, 40, 0},
                  {-4, 0, 9},
                  {0, 1, 0},
                  360,
                  {1, 2, 3},
                  {5, 40, 0}},
        OrbitCase{"no axis changes nothing",
                  {1, 2, 3},
                  {0, 40, 0},
                  {0, 0, 0},
                  {0, 0, 0},
                  90,
                  {1, 2, 3},
                  {0, 40, 0}}),
    [](const auto& param_info) {
      // Test names may hold only letters, digits and underscores, so the spaces of the description
      // are replaced. Descriptions must still differ after that, because names within a suite have
      // to be unique.
      std::string name = param_info.param.what;
      for (char& ch : name) {
        // The cast is needed because isalnum is undefined for negative values other than EOF,
        // which a plain char can hold.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// Many small steps stay on the circle and add up to the whole angle.
TEST(Transform, SmallOrbitStepsAddUp) {
  TestScene t;
  Transform& camera = t.create("Camera").transform();
  camera.set_position({15, 2, 0});
  // 720 steps of 0.5 degrees make one full turn, so the camera should be back where it began.
  for (int i = 0; i < 720; ++i) camera.rotate_around({10, 0, 0}, {0, 1, 0}, 0.5f);
  expect_near(camera.position(), {15, 2, 0}, 1e-3);
  EXPECT_LT(rotation_angle(camera.rotation(), glm::quat(1, 0, 0, 0)), 0.05f);
  // Goes on from there for 90 degrees: the offset (5, 2, 0) becomes (0, 2, -5), which puts the
  // camera at (10, 2, -5).
  for (int i = 0; i < 90; ++i) camera.rotate_around({10, 0, 0}, {0, 1, 0}, 1);
  expect_near(camera.position(), {10, 2, -5}, 1e-3);
}

}  // namespace
}  // namespace engine
