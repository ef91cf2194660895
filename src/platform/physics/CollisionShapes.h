#pragma once

// World-space collision shapes and exact overlap tests. Pure geometry, no dependency on the scene
// graph: a collider component keeps a local description (BoxColliderDesc / SphereColliderDesc)
// and, once per physics step, builds the world shape from its object's world placement, e.g.
//   make_world_box(desc, {t.position(), t.rotation(), t.lossy_scale()})
//
// Conventions
//   * Touching surfaces count as overlap (all tests use <=).
//   * Rotations are unit quaternions; the make_world_* builders normalise theirs.
//   * A lossy scale may be negative (mirroring): the shapes are symmetric, so only its magnitude
//     matters for extents, while its sign is honoured for the position of an offset center.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Axis-aligned box in world space. Invalid (empty) when a min component is greater than the
// matching max component, or NaN.
struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

// World placement of the object a collider sits on.
struct ShapeTransform {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // w, x, y, z
  glm::vec3 scale{1.0f};                       // lossy (world) scale
};

// Box collider in the object's local space.
struct BoxColliderDesc {
  glm::vec3 center{0.0f};  // offset of the box center from the object's origin
  glm::vec3 size{1.0f};    // full edge lengths
};

// Sphere collider in the object's local space.
struct SphereColliderDesc {
  glm::vec3 center{0.0f};
  float radius{0.5f};
};

// Oriented box in world space.
struct OrientedBox {
  glm::vec3 center{0.0f};
  glm::vec3 half_extents{0.5f};                // >= 0, along the box's own axes
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // box -> world, unit length
};

// Sphere in world space.
struct Sphere {
  glm::vec3 center{0.0f};
  float radius{0.5f};  // >= 0
};

// center = position + rotation * (scale * desc.center), half_extents = |scale * desc.size| / 2,
// rotation = normalize(rotation) (identity if it is zero or not finite).
OrientedBox make_world_box(const BoxColliderDesc& desc, const ShapeTransform& xf);

// center = position + rotation * (scale * desc.center),
// radius = |desc.radius| * max(|scale.x|, |scale.y|, |scale.z|).
Sphere make_world_sphere(const SphereColliderDesc& desc, const ShapeTransform& xf);

Aabb world_aabb(const Sphere& s);
Aabb world_aabb(const OrientedBox& b);

// min <= max on every axis (false with NaN components).
inline bool is_valid(const Aabb& a) {
  return a.min.x <= a.max.x && a.min.y <= a.max.y && a.min.z <= a.max.z;
}

// Inclusive overlap (touching counts); false if either box is invalid.
inline bool overlaps(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z && is_valid(a) && is_valid(b);
}

bool overlaps(const Sphere& a, const Sphere& b);
// Closest point of the box to the sphere center, computed in box space.
bool overlaps(const Sphere& s, const OrientedBox& b);
inline bool overlaps(const OrientedBox& b, const Sphere& s) { return overlaps(s, b); }
// Separating axis test over the 15 candidate axes: 3 + 3 face normals and the 9 cross products
// of edge directions. A small epsilon on the absolute rotation terms keeps the test robust when
// edges are (nearly) parallel and a cross product degenerates; it errs towards overlap.
bool overlaps(const OrientedBox& a, const OrientedBox& b);

// Point of the box (surface or inside) closest to p, in world space.
glm::vec3 closest_point_on_box(const OrientedBox& b, const glm::vec3& p);

}  // namespace engine
