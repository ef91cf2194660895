/*
 * Computes a box collider's world placement and registers its fields.
 */
#include "platform/physics/BoxCollider.h"

namespace engine {

void BoxCollider::place(const ShapeTransform& pose) const {
  placed_box_ = make_world_box(BoxColliderDesc{center, size}, pose);
  // Derived from the box just placed, so this must come second.
  bounds_ = world_aabb(placed_box_);
}

template <>
const Registered Registration<BoxCollider>::registered =
    register_component<BoxCollider>("BoxCollider")
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size)
        .field("isTrigger", &BoxCollider::is_trigger);

}  // namespace engine
