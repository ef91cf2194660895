/*
 * Builds a box collider's oriented world box from its local center and size, reading the object's
 * pose afresh on each call, and registers its fields by name.
 */
#include "BoxCollider.h"

#include "SceneObject.h"

namespace engine {

OrientedBox BoxCollider::world_box() const {
  ShapeTransform pose;
  object().transform().world_pose(pose.position, pose.rotation, pose.scale);
  return make_world_box(BoxColliderDesc{center, size}, pose);
}

static const auto registration = register_component<BoxCollider>("BoxCollider")
                                     .field("center", &BoxCollider::center)
                                     .field("size", &BoxCollider::size)
                                     .field("isTrigger", &BoxCollider::is_trigger);

}  // namespace engine
