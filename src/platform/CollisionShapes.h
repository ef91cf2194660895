#pragma once

// World-space collision shapes and exact overlap tests.
//
// Pure geometry: no dependency on the scene graph. A collider component is
// expected to hold a local description (BoxColliderDesc / SphereColliderDesc)
// and, once per physics step, build the world shape from its object's world
// transform (position, rotation, lossy scale).
//
// Conventions
//   * Touching surfaces count as overlap (all tests use <=).
//   * Rotations are unit quaternions; the make*() builders normalise theirs.
//   * A lossy scale may be negative (mirroring); shapes are symmetric so only
//     the magnitude matters for extents, while the sign is honoured for the
//     position of an offset collider center.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

// Axis-aligned bounding box in world space. Empty / invalid when any
// min component is greater than the matching max component (or NaN).
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// World transform of the object a collider sits on.
struct ShapeTransform {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // w, x, y, z
    glm::vec3 scale{1.0f};                        // lossy (world) scale
};

// Local description of a box collider, in the object's local space.
struct BoxColliderDesc {
    glm::vec3 center{0.0f};  // offset of the box center from the object origin
    glm::vec3 size{1.0f};    // full edge lengths (not half extents)
};

// Local description of a sphere collider, in the object's local space.
struct SphereColliderDesc {
    glm::vec3 center{0.0f};
    float radius{0.5f};
};

// Oriented box in world space.
struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::vec3 half_extents{0.5f};                  // >= 0, along the box's local axes
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};   // box local -> world, unit length
};

// Sphere in world space.
struct Sphere {
    glm::vec3 center{0.0f};
    float radius{0.5f};  // >= 0
};

// --- Builders -------------------------------------------------------------

// center = position + rotation * (scale * desc.center)
// half_extents = |scale * desc.size| / 2, rotation = normalize(rotation)
OrientedBox makeWorldBox(const BoxColliderDesc& desc, const ShapeTransform& xf);

// center = position + rotation * (scale * desc.center)
// radius = |desc.radius| * max(|scale.x|, |scale.y|, |scale.z|)
Sphere makeWorldSphere(const SphereColliderDesc& desc, const ShapeTransform& xf);

// --- Bounds ---------------------------------------------------------------

Aabb worldAabb(const Sphere& s);
Aabb worldAabb(const OrientedBox& b);

// True when min <= max on every axis (false for NaN components).
inline bool isValid(const Aabb& a) {
    return a.min.x <= a.max.x && a.min.y <= a.max.y && a.min.z <= a.max.z;
}

// Inclusive AABB overlap (touching counts). False if either box is invalid.
inline bool overlaps(const Aabb& a, const Aabb& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x &&
           a.min.y <= b.max.y && b.min.y <= a.max.y &&
           a.min.z <= b.max.z && b.min.z <= a.max.z &&
           isValid(a) && isValid(b);
}

// --- Exact overlap tests ----------------------------------------------------

bool overlaps(const Sphere& a, const Sphere& b);
// Closest point of the box to the sphere center, computed in box space.
bool overlaps(const Sphere& s, const OrientedBox& b);
inline bool overlaps(const OrientedBox& b, const Sphere& s) { return overlaps(s, b); }
// Separating axis test over the 15 candidate axes (3 + 3 face normals, 9 edge
// cross products). A small epsilon on the absolute rotation terms keeps the
// test robust when edges are (nearly) parallel and the cross products
// degenerate; it errs towards reporting overlap.
bool overlaps(const OrientedBox& a, const OrientedBox& b);

// Closest point on (or in) the box to p, in world space.
glm::vec3 closestPointOnBox(const OrientedBox& b, const glm::vec3& p);

}  // namespace platform
