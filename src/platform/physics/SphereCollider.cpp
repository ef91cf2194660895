/*
 * Builds a sphere collider's world shape and bounds from its object's placement, and registers its
 * fields by name.
 */
#include "platform/physics/SphereCollider.h"

namespace engine {

void SphereCollider::place(const ShapeTransform& pose) const {
  placed_sphere_ = make_world_sphere(SphereColliderDesc{center, radius}, pose);
  // Computed from the sphere just placed, so the order matters.
  bounds_ = world_aabb(placed_sphere_);
}

template <>
const Registered Registration<SphereCollider>::registered =
    register_component<SphereCollider>("SphereCollider")
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius)
        .field("isTrigger", &SphereCollider::is_trigger);

}  // namespace engine
