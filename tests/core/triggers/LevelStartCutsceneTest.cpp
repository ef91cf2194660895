/*
 * Checks that SlerpPoints turns the direction by a fraction of the angle while it interpolates the
 * length linearly, including zero vectors, opposite directions and factors outside 0 to 1. Results
 * are compared by distance with a small tolerance, because the expected values are rounded.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <ostream>

#include "core/triggers/LevelStartCutscene.h"

namespace {

struct SlerpCase {
  const char* what;
  glm::vec3 from;
  glm::vec3 to;
  float t;
  glm::vec3 expected;
};

// GoogleTest finds this overload by argument type and names a failing case with it, instead of
// dumping the struct's bytes.
void PrintTo(const SlerpCase& c, std::ostream* out) { *out << c.what; }

class SlerpPointsTest : public ::testing::TestWithParam<SlerpCase> {};

TEST_P(SlerpPointsTest, TurnsTheDirectionAndInterpolatesTheLength) {
  const SlerpCase& c = GetParam();
  const glm::vec3 got = SlerpPoints(c.from, c.to, c.t);
  EXPECT_LT(glm::distance(got, c.expected), 1e-4f)
      << "got (" << got.x << ", " << got.y << ", " << got.z << ")";
}

// In "length midway" the lengths 2 and 4 give 3, turned 45 degrees: 3 * 0.7071 = 2.1213 on both X
// and Z. A third of the way from Z to Y is 30 degrees, so length 6 gives 6 * 0.5 = 3 on Y and 6 *
// 0.8660 = 5.196 on Z.
INSTANTIATE_TEST_SUITE_P(
    Points, SlerpPointsTest,
    ::testing::Values(
        SlerpCase{"half of a right angle", {10, 0, 0}, {0, 0, 10}, 0.5f, {7.071068f, 0, 7.071068f}},
        SlerpCase{"length midway", {2, 0, 0}, {0, 0, 4}, 0.5f, {2.121320f, 0, 2.121320f}},
        SlerpCase{"a third of the way", {0, 0, 6}, {0, 6, 0}, 1.0f / 3, {0, 3, 5.196152f}},
        SlerpCase{"same direction", {1, 0, 0}, {5, 0, 0}, 0.25f, {2, 0, 0}},
        SlerpCase{"from the origin", {0, 0, 0}, {0, 0, 8}, 0.25f, {0, 0, 2}},
        SlerpCase{"to the origin", {4, 0, 0}, {0, 0, 0}, 0.5f, {2, 0, 0}},
        SlerpCase{"both at the origin", {0, 0, 0}, {0, 0, 0}, 0.5f, {0, 0, 0}},
        // Opposite points have no plane of their own: the turn is about the vertical...
        SlerpCase{"opposite", {3, 0, 0}, {-3, 0, 0}, 0.5f, {0, 0, -3}},
        SlerpCase{"opposite, all the way", {3, 0, 0}, {-1, 0, 0}, 1, {-1, 0, 0}},
        // ... or, for vertical ones, about the X axis.
        SlerpCase{"opposite and vertical", {0, 2, 0}, {0, -2, 0}, 0.5f, {0, 0, 2}},
        SlerpCase{"factor below 0", {10, 0, 0}, {0, 0, 10}, -1, {10, 0, 0}},
        SlerpCase{"factor above 1", {10, 0, 0}, {0, 0, 10}, 2, {0, 0, 10}}));

}  // namespace
