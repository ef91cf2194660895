#include "platform/physics/CollisionShapes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

glm::quat normalized_or_identity(const glm::quat& q) {
  const float len2 = glm::dot(q, q);
  if (!(len2 > 0.0f) || !std::isfinite(len2)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  return q * (1.0f / std::sqrt(len2));
}

glm::vec3 world_center(const glm::vec3& local_center, const ShapeTransform& xf,
                       const glm::quat& rotation) {
  return xf.position + rotation * (xf.scale * local_center);
}

// Added to |R_ij| in the box-box test. When two edges are (nearly) parallel their cross product
// is (nearly) zero and both sides of that axis test shrink to rounding noise; with the epsilon
// the projected radii stay positive, so such an axis cannot report a false separation.
constexpr float kSatEpsilon = 1e-6f;

}  // namespace

OrientedBox make_world_box(const BoxColliderDesc& desc, const ShapeTransform& xf) {
  OrientedBox b;
  b.rotation = normalized_or_identity(xf.rotation);
  b.center = world_center(desc.center, xf, b.rotation);
  b.half_extents = glm::abs(xf.scale * desc.size) * 0.5f;
  return b;
}

Sphere make_world_sphere(const SphereColliderDesc& desc, const ShapeTransform& xf) {
  Sphere s;
  s.center = world_center(desc.center, xf, normalized_or_identity(xf.rotation));
  const glm::vec3 a = glm::abs(xf.scale);
  s.radius = std::abs(desc.radius) * std::max(a.x, std::max(a.y, a.z));
  return s;
}

Aabb world_aabb(const Sphere& s) {
  const glm::vec3 r(s.radius);
  return Aabb{s.center - r, s.center + r};
}

Aabb world_aabb(const OrientedBox& b) {
  const glm::mat3 m = glm::mat3_cast(b.rotation);  // columns: the box axes in world space
  // World half extent along axis k = sum_i |axis_i[k]| * h_i.
  const glm::vec3 e = glm::abs(m[0]) * b.half_extents.x + glm::abs(m[1]) * b.half_extents.y +
                      glm::abs(m[2]) * b.half_extents.z;
  return Aabb{b.center - e, b.center + e};
}

bool overlaps(const Sphere& a, const Sphere& b) {
  const glm::vec3 d = b.center - a.center;
  const float r = a.radius + b.radius;
  return glm::dot(d, d) <= r * r;
}

glm::vec3 closest_point_on_box(const OrientedBox& b, const glm::vec3& p) {
  const glm::vec3 local = glm::conjugate(b.rotation) * (p - b.center);
  return b.center + b.rotation * glm::clamp(local, -b.half_extents, b.half_extents);
}

bool overlaps(const Sphere& s, const OrientedBox& b) {
  // Entirely in box space: no round trip back to world coordinates.
  const glm::vec3 local = glm::conjugate(b.rotation) * (s.center - b.center);
  const glm::vec3 d = local - glm::clamp(local, -b.half_extents, b.half_extents);
  return glm::dot(d, d) <= s.radius * s.radius;
}

bool overlaps(const OrientedBox& a, const OrientedBox& b) {
  // Everything in A's frame (Gottschalk; Ericson, Real-Time Collision Detection 4.4.1).
  const glm::quat inv_a = glm::conjugate(a.rotation);
  // Columns of rel are B's axes in A's frame: R[i][j] = dot(A_i, B_j) = rel[j][i] (glm matrices
  // are column-major, m[column][row]).
  const glm::mat3 rel = glm::mat3_cast(inv_a * b.rotation);
  const glm::vec3 t = inv_a * (b.center - a.center);
  const glm::vec3& ea = a.half_extents;
  const glm::vec3& eb = b.half_extents;

  float R[3][3];
  float abs_r[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      R[i][j] = rel[j][i];
      abs_r[i][j] = std::abs(R[i][j]) + kSatEpsilon;
    }
  }

  // A's face normals.
  for (int i = 0; i < 3; ++i) {
    const float ra = ea[i];
    const float rb = eb[0] * abs_r[i][0] + eb[1] * abs_r[i][1] + eb[2] * abs_r[i][2];
    if (std::abs(t[i]) > ra + rb) return false;
  }
  // B's face normals.
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * abs_r[0][j] + ea[1] * abs_r[1][j] + ea[2] * abs_r[2][j];
    const float rb = eb[j];
    const float d = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::abs(d) > ra + rb) return false;
  }
  // Edge-edge axes L = A_i x B_j.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * abs_r[i2][j] + ea[i2] * abs_r[i1][j];
      const float rb = eb[j1] * abs_r[i][j2] + eb[j2] * abs_r[i][j1];
      const float d = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::abs(d) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace engine
