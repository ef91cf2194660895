#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/CollisionShapes.h"

using namespace engine;

namespace {

const glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

glm::quat rot(float degrees, const glm::vec3& axis) {
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

OrientedBox box(glm::vec3 c, glm::vec3 h, glm::quat q = glm::quat(1, 0, 0, 0)) {
  return OrientedBox{c, h, q};
}

Sphere sphere(glm::vec3 c, float r) { return Sphere{c, r}; }

// Reference that only tries the 6 face normals: it must be fooled by the
// edge-edge case below, which proves the case exercises the cross axes.
bool overlapsFaceAxesOnly(const OrientedBox& a, const OrientedBox& b) {
  const glm::mat3 ma = glm::mat3_cast(a.rotation), mb = glm::mat3_cast(b.rotation);
  const glm::vec3 t = b.center - a.center;
  auto radius = [](const glm::mat3& m, const glm::vec3& h, const glm::vec3& axis) {
    return h.x * std::abs(glm::dot(m[0], axis)) + h.y * std::abs(glm::dot(m[1], axis)) +
           h.z * std::abs(glm::dot(m[2], axis));
  };
  for (int k = 0; k < 6; ++k) {
    const glm::vec3 axis = k < 3 ? ma[k] : mb[k - 3];
    if (std::abs(glm::dot(t, axis)) >
        radius(ma, a.half_extents, axis) + radius(mb, b.half_extents, axis))
      return false;
  }
  return true;
}

// Box B for the edge-edge case. A is the unit cube (half extents 1) at the
// origin; its edge along z through (1,1,*) faces n = (1,1,0)/sqrt2. B (half
// extents 1) has one edge along e1 = (1,-1,0)/sqrt2, perpendicular to both
// A's edge and n, and is turned 45 degrees about e1 so that this edge points
// at A's edge. The two edges are `gap` apart along n, which is exactly the
// cross product of the two edge directions and no face normal of A or B.
OrientedBox edgeEdgeBox(float gap) {
  const float s = std::sqrt(0.5f);
  const glm::vec3 n(s, s, 0);
  const glm::vec3 e1(s, -s, 0);
  const glm::vec3 e2 = glm::normalize(n + kZ);  // B's edge sits at -e2 -+ e3 from its center
  const glm::vec3 e3 = glm::cross(e1, e2);
  const glm::quat q = glm::quat_cast(glm::mat3(e1, e2, e3));
  // A's edge is sqrt2 from the origin along n; B's edge is sqrt2 from B's center.
  const glm::vec3 c = n * (2.0f * std::sqrt(2.0f) + gap);
  return box(c, glm::vec3(1), q);
}

struct SphereSphereCase {
  std::string name;
  Sphere a, b;
  bool expected;
};

struct SphereBoxCase {
  std::string name;
  Sphere s;
  OrientedBox b;
  bool expected;
};

struct BoxBoxCase {
  std::string name;
  OrientedBox a, b;
  bool expected;
};

// A scaled sphere collider: local radius 0.5, lossy scale (1, 3, 2) -> world radius 1.5.
Sphere scaledSphere(glm::vec3 position) {
  return make_world_sphere(SphereColliderDesc{glm::vec3(0), 0.5f},
                           ShapeTransform{position, rot(30, kY), glm::vec3(1, 3, 2)});
}

}  // namespace

// --- Builders ------------------------------------------------------------------

TEST(CollisionShapes, WorldBoxFromColliderAndTransform) {
  const BoxColliderDesc desc{glm::vec3(1, 0, 0), glm::vec3(2, 4, 6)};
  const ShapeTransform xf{glm::vec3(10, 0, 0), rot(90, kZ), glm::vec3(2, 1, -1)};
  const OrientedBox b = make_world_box(desc, xf);
  // Local center (1,0,0) scaled to (2,0,0), rotated 90 deg about z to (0,2,0).
  EXPECT_NEAR(b.center.x, 10.0f, 1e-5f);
  EXPECT_NEAR(b.center.y, 2.0f, 1e-5f);
  EXPECT_NEAR(b.center.z, 0.0f, 1e-5f);
  EXPECT_EQ(b.half_extents, glm::vec3(2, 2, 3));  // |scale * size| / 2, mirror ignored
  EXPECT_NEAR(std::abs(glm::dot(b.rotation, rot(90, kZ))), 1.0f, 1e-6f);
}

TEST(CollisionShapes, WorldBoxNormalisesRotation) {
  const ShapeTransform xf{glm::vec3(0), glm::quat(2, 0, 0, 0), glm::vec3(1)};
  const OrientedBox b = make_world_box(BoxColliderDesc{glm::vec3(1, 2, 3), glm::vec3(1)}, xf);
  EXPECT_NEAR(glm::length(b.rotation), 1.0f, 1e-6f);
  EXPECT_NEAR(glm::distance(b.center, glm::vec3(1, 2, 3)), 0.0f, 1e-6f);
}

TEST(CollisionShapes, WorldSphereUsesMaxAbsScale) {
  const SphereColliderDesc desc{glm::vec3(0, 1, 0), 0.5f};
  const ShapeTransform xf{glm::vec3(0, 0, 5), rot(180, kX), glm::vec3(1, 3, -4)};
  const Sphere s = make_world_sphere(desc, xf);
  EXPECT_FLOAT_EQ(s.radius, 2.0f);  // 0.5 * max(|1|, |3|, |-4|)
  // (0,1,0) scaled -> (0,3,0), rotated 180 about x -> (0,-3,0).
  EXPECT_NEAR(glm::distance(s.center, glm::vec3(0, -3, 5)), 0.0f, 1e-5f);
}

TEST(CollisionShapes, Aabbs) {
  const Aabb sa = world_aabb(sphere(glm::vec3(1, 2, 3), 0.5f));
  EXPECT_EQ(sa.min, glm::vec3(0.5f, 1.5f, 2.5f));
  EXPECT_EQ(sa.max, glm::vec3(1.5f, 2.5f, 3.5f));

  const Aabb ba = world_aabb(box(glm::vec3(0), glm::vec3(1, 1, 2), rot(45, kZ)));
  const float r2 = std::sqrt(2.0f);
  EXPECT_NEAR(ba.max.x, r2, 1e-5f);
  EXPECT_NEAR(ba.max.y, r2, 1e-5f);
  EXPECT_NEAR(ba.max.z, 2.0f, 1e-5f);
  EXPECT_NEAR(ba.min.x, -r2, 1e-5f);

  // Every corner of a randomly rotated box lies inside its AABB, and the AABB is tight.
  std::mt19937 rng(7);
  auto u = [&] { return static_cast<float>(rng() * (1.0 / 4294967296.0)); };
  for (int n = 0; n < 200; ++n) {
    const OrientedBox b = box(
        glm::vec3(u() * 10 - 5, u() * 10 - 5, u() * 10 - 5), glm::vec3(u() * 3, u() * 3, u() * 3),
        glm::normalize(glm::quat(u() - 0.5f, u() - 0.5f, u() - 0.5f, u() - 0.5f)));
    const Aabb a = world_aabb(b);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (int c = 0; c < 8; ++c) {
      const glm::vec3 sgn(c & 1 ? 1 : -1, c & 2 ? 1 : -1, c & 4 ? 1 : -1);
      const glm::vec3 p = b.center + b.rotation * (sgn * b.half_extents);
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(a.min[k], lo[k], 1e-4f);
      EXPECT_NEAR(a.max[k], hi[k], 1e-4f);
    }
  }
}

TEST(CollisionShapes, AabbOverlapIsInclusive) {
  const Aabb a{glm::vec3(0), glm::vec3(1)};
  EXPECT_TRUE(overlaps(a, Aabb{glm::vec3(1, 0, 0), glm::vec3(2, 1, 1)}));
  EXPECT_TRUE(overlaps(a, Aabb{glm::vec3(1), glm::vec3(2)}));
  EXPECT_FALSE(overlaps(a, Aabb{glm::vec3(1.001f, 0, 0), glm::vec3(2, 1, 1)}));
  EXPECT_FALSE(overlaps(a, Aabb{glm::vec3(0.5f), glm::vec3(0.4f)}));  // invalid (inverted)
  EXPECT_FALSE(overlaps(a, Aabb{glm::vec3(NAN), glm::vec3(NAN)}));
}

// --- Sphere - sphere ---------------------------------------------------------------

TEST(CollisionShapes, SphereSphereTable) {
  const std::vector<SphereSphereCase> cases = {
      {"separated", sphere({0, 0, 0}, 1), sphere({3, 0, 0}, 1), false},
      {"touching", sphere({0, 0, 0}, 1), sphere({2, 0, 0}, 1), true},
      {"touching diagonal 3-4-5", sphere({0, 0, 0}, 2.5f), sphere({3, 4, 0}, 2.5f), true},
      {"just separated diagonal", sphere({0, 0, 0}, 2.5f), sphere({3, 4.01f, 0}, 2.5f), false},
      {"overlapping", sphere({0, 0, 0}, 1), sphere({1.5f, 0, 0}, 1), true},
      {"concentric", sphere({1, 1, 1}, 0.1f), sphere({1, 1, 1}, 3), true},
      {"zero radius same point", sphere({1, 2, 3}, 0), sphere({1, 2, 3}, 0), true},
      {"zero radius on surface", sphere({2, 0, 0}, 0), sphere({0, 0, 0}, 2), true},
      // Scaled sphere: world radius 1.5; at 2.4 apart a unit sphere touches it,
      // which the unscaled radius 0.5 would miss.
      {"scaled sphere reaches", scaledSphere({0, 0, 0}), sphere({2.4f, 0, 0}, 1), true},
      {"scaled sphere misses", scaledSphere({0, 0, 0}), sphere({2.6f, 0, 0}, 1), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(overlaps(c.a, c.b), c.expected) << c.name;
    EXPECT_EQ(overlaps(c.b, c.a), c.expected) << c.name << " (swapped)";
  }
}

// --- Sphere - box ------------------------------------------------------------------

TEST(CollisionShapes, SphereBoxTable) {
  const OrientedBox unit = box({0, 0, 0}, {1, 1, 1});
  const OrientedBox turned = box({0, 0, 0}, {1, 1, 1}, rot(45, kZ));
  const float r2 = std::sqrt(2.0f);
  const std::vector<SphereBoxCase> cases = {
      {"touching face", sphere({2, 0, 0}, 1), unit, true},
      {"separated from face", sphere({2.01f, 0, 0}, 1), unit, false},
      // Closest point is on the edge (1, 1, z): offset (0.75, 1, 0), length 1.25 (exact in float).
      {"touching edge", sphere({1.75f, 2, 0}, 1.25f), unit, true},
      {"separated from edge", sphere({1.75f, 2, 0}, 1.24f), unit, false},
      {"center inside", sphere({0.3f, -0.2f, 0.9f}, 0.01f), unit, true},
      {"box inside sphere", sphere({0, 0, 0}, 5), unit, true},
      // AABBs overlap, the corner region does not.
      {"near corner, separated", sphere({1.6f, 1.6f, 1.6f}, 1), unit, false},
      {"near corner, overlapping", sphere({1.6f, 1.6f, 1.6f}, 1.05f), unit, true},
      // Rotated box: its corner reaches sqrt2 along x.
      {"rotated corner reaches", sphere({2.3f, 0, 0}, 1), turned, true},
      {"unrotated corner misses", sphere({2.3f, 0, 0}, 1), unit, false},
      // Separated only along the box's rotated face normal (1,1,0)/sqrt2:
      // 2*sqrt2 - 1 = 1.83 > 1, while the AABBs overlap.
      {"separated along rotated axis", sphere({2, 2, 0}, 1), turned, false},
      {"overlapping along rotated axis", sphere({2, 2, 0}, 1.9f), turned, true},
      // Offset, non-cubic rotated box: its corner is at (5 + 1.5/sqrt2, 3 + 0.5/sqrt2, z).
      {"offset rotated box, corner inside", sphere({5 + 1.5f / r2 + 0.99f, 3 + 0.5f / r2, 0}, 1),
       box({5, 3, 0}, {1, 0.5f, 1}, rot(45, kZ)), true},
      {"offset rotated box, corner outside", sphere({5 + 1.5f / r2 + 1.01f, 3 + 0.5f / r2, 0}, 1),
       box({5, 3, 0}, {1, 0.5f, 1}, rot(45, kZ)), false},
      // World radius 1.5 (local 0.5): reaches the face from 2.4, not from 2.6.
      {"scaled sphere reaches box", scaledSphere({2.4f, 0, 0}), unit, true},
      {"scaled sphere misses box", scaledSphere({2.6f, 0, 0}), unit, false},
      {"degenerate box (point)", sphere({1, 0, 0}, 1), box({0, 0, 0}, {0, 0, 0}), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(overlaps(c.s, c.b), c.expected) << c.name;
    EXPECT_EQ(overlaps(c.b, c.s), c.expected) << c.name << " (swapped)";
  }
}

TEST(CollisionShapes, ClosestPointOnBox) {
  const OrientedBox b = box({1, 0, 0}, {1, 1, 1}, rot(90, kZ));
  EXPECT_NEAR(glm::distance(closest_point_on_box(b, {5, 0, 0}), glm::vec3(2, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(closest_point_on_box(b, {1.5f, 0.5f, 0}), glm::vec3(1.5f, 0.5f, 0)),
              0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(closest_point_on_box(b, {3, 3, 3}), glm::vec3(2, 1, 1)), 0.0f, 1e-5f);
}

// --- Box - box -----------------------------------------------------------------------

TEST(CollisionShapes, EdgeEdgeCaseFoolsFaceOnlyTest) {
  const OrientedBox a = box({0, 0, 0}, {1, 1, 1});
  const OrientedBox b = edgeEdgeBox(0.1f);
  EXPECT_TRUE(overlapsFaceAxesOnly(a, b)) << "case must not be separable by a face normal";
  EXPECT_FALSE(overlaps(a, b));
  EXPECT_FALSE(overlaps(b, a));
}

TEST(CollisionShapes, BoxBoxTable) {
  const OrientedBox unit = box({0, 0, 0}, {1, 1, 1});
  const glm::quat q = glm::normalize(rot(37, {1, 2, 3}) * rot(-71, {3, -1, 0.5f}));
  // Rows (1,1,1)/sqrt3, (1,-1,0)/sqrt2, (1,1,-2)/sqrt6: maps the local diagonal onto +x.
  const glm::quat cornerFirst = glm::quat_cast(glm::transpose(
      glm::mat3(glm::normalize(glm::vec3(1, 1, 1)), glm::normalize(glm::vec3(1, -1, 0)),
                glm::normalize(glm::vec3(1, 1, -2)))));
  const std::vector<BoxBoxCase> cases = {
      {"touching faces", unit, box({2, 0, 0}, {1, 1, 1}), true},
      {"separated faces", unit, box({2.01f, 0, 0}, {1, 1, 1}), false},
      {"touching edges", unit, box({2, 2, 0}, {1, 1, 1}), true},
      {"touching corners", unit, box({2, 2, 2}, {1, 1, 1}), true},
      {"overlapping", unit, box({1.5f, 0.5f, -0.5f}, {1, 1, 1}), true},
      {"identical", unit, unit, true},
      {"contained", unit, box({0.1f, 0, 0}, {0.2f, 0.2f, 0.2f}, q), true},
      {"degenerate touching", unit, box({1, 0, 0}, {0, 0, 0}), true},
      {"thin plate touching", box({0, 0, 0}, {5, 0, 5}), box({0, 1, 0}, {1, 1, 1}), true},
      // Separated only along A's rotated face normal; AABBs and world axes overlap.
      {"separated along rotated axis", box({0, 0, 0}, {1, 1, 1}, rot(45, kZ)),
       box({2, 2, 0}, {1, 1, 1}), false},
      {"overlapping, rotated", box({0, 0, 0}, {1, 1, 1}, rot(45, kZ)),
       box({1.6f, 1.6f, 0}, {1, 1, 1}), true},
      // B turned so that its corner (-1,-1,-1) points along -x, pushed into / held off A's face.
      {"rotated corner into face", unit,
       box({1 + std::sqrt(3.0f) - 0.01f, 0, 0}, {1, 1, 1}, cornerFirst), true},
      {"rotated corner off face", unit,
       box({1 + std::sqrt(3.0f) + 0.01f, 0, 0}, {1, 1, 1}, cornerFirst), false},
      // Edge-edge: only the cross axis A_z x B_e1 separates.
      {"edge-edge separated", unit, edgeEdgeBox(0.1f), false},
      {"edge-edge barely separated", unit, edgeEdgeBox(0.01f), false},
      {"edge-edge overlapping", unit, edgeEdgeBox(-0.05f), true},
      // Parallel edges: every cross product degenerates. Same arbitrary
      // rotation, offset along a shared local axis.
      {"parallel, touching along rotated axis", box({0, 0, 0}, {1, 1, 1}, q),
       box(q * glm::vec3(2, 0, 0), {1, 1, 1}, q), true},
      {"parallel, overlapping along rotated axis", box({0, 0, 0}, {1, 1, 1}, q),
       box(q * glm::vec3(1.9f, 0.3f, -0.2f), {1, 1, 1}, q), true},
      {"parallel, separated along rotated axis", box({0, 0, 0}, {1, 1, 1}, q),
       box(q * glm::vec3(2.05f, 0, 0), {1, 1, 1}, q), false},
      {"parallel, far apart", box({0, 0, 0}, {1, 1, 1}, q),
       box(q * glm::vec3(0, 0, 1000), {1, 1, 1}, q), false},
      {"nearly parallel, separated", box({0, 0, 0}, {1, 1, 1}, q),
       box(q * glm::vec3(0, 2.05f, 0), {1, 1, 1}, q * rot(1e-4f, {0.3f, 1, 0})), false},
      {"nearly parallel, overlapping", box({0, 0, 0}, {1, 1, 1}, q),
       box(q * glm::vec3(0, 1.95f, 0), {1, 1, 1}, q * rot(1e-4f, {0.3f, 1, 0})), true},
      // Built from colliders with scale: a 1x1x1 box scaled (4,1,1) reaches x = 2.
      {"scaled collider reaches",
       make_world_box(BoxColliderDesc{}, ShapeTransform{{0, 0, 0}, {1, 0, 0, 0}, {4, 1, 1}}),
       box({2.9f, 0, 0}, {1, 1, 1}), true},
      {"scaled collider misses",
       make_world_box(BoxColliderDesc{}, ShapeTransform{{0, 0, 0}, {1, 0, 0, 0}, {4, 1, 1}}),
       box({3.1f, 0, 0}, {1, 1, 1}), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(overlaps(c.a, c.b), c.expected) << c.name;
    EXPECT_EQ(overlaps(c.b, c.a), c.expected) << c.name << " (swapped)";
  }
}

// Randomised consistency: whenever a vertex of one box lies inside the other
// the test must say overlap; whenever it says "separated" no sample point of
// one box may lie inside the other. Also sphere-box vs the closest point.
TEST(CollisionShapes, RandomisedConsistency) {
  std::mt19937 rng(12345);
  auto u = [&] { return static_cast<float>(rng() * (1.0 / 4294967296.0)); };
  auto randomBox = [&] {
    return box(glm::vec3(u() * 4 - 2, u() * 4 - 2, u() * 4 - 2),
               glm::vec3(0.1f + u() * 1.5f, 0.1f + u() * 1.5f, 0.1f + u() * 1.5f),
               glm::normalize(glm::quat(u() - 0.5f, u() - 0.5f, u() - 0.5f, u() - 0.5f)));
  };
  auto inside = [](const OrientedBox& b, const glm::vec3& p) {
    const glm::vec3 l = glm::conjugate(b.rotation) * (p - b.center);
    return std::abs(l.x) <= b.half_extents.x && std::abs(l.y) <= b.half_extents.y &&
           std::abs(l.z) <= b.half_extents.z;
  };
  int overlapping = 0, separated = 0;
  for (int n = 0; n < 3000; ++n) {
    const OrientedBox a = randomBox();
    const OrientedBox b = randomBox();
    const bool hit = overlaps(a, b);
    ASSERT_EQ(hit, overlaps(b, a));
    (hit ? overlapping : separated)++;
    // 5x5x5 sample lattice of each box (includes vertices).
    for (int s = 0; s < 125; ++s) {
      const glm::vec3 f(s % 5 * 0.5f - 1, s / 5 % 5 * 0.5f - 1, s / 25 * 0.5f - 1);
      const glm::vec3 pa = a.center + a.rotation * (f * a.half_extents * 0.999f);
      const glm::vec3 pb = b.center + b.rotation * (f * b.half_extents * 0.999f);
      if (inside(b, pa) || inside(a, pb)) {
        ASSERT_TRUE(hit) << "sample point inside, case " << n;
        break;
      }
    }
    const Sphere sp = sphere(glm::vec3(u() * 6 - 3, u() * 6 - 3, u() * 6 - 3), u() * 1.5f);
    const float d = glm::distance(closest_point_on_box(a, sp.center), sp.center);
    if (std::abs(d - sp.radius) > 1e-4f) {
      ASSERT_EQ(overlaps(sp, a), d <= sp.radius) << "case " << n;
    }
    const bool aabb_hit = overlaps(world_aabb(a), world_aabb(b));
    if (hit) {
      ASSERT_TRUE(aabb_hit) << "AABBs must contain the boxes, case " << n;
    }
  }
  EXPECT_GT(overlapping, 300);
  EXPECT_GT(separated, 300);
}
