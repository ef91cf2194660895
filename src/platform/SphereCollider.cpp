/*
 * Turns the local center and radius into a world-space sphere and registers the component's
 * fields.
 */
#include "SphereCollider.h"

#include "SceneObject.h"

namespace engine {

// The pose is read from the transform on every call, so the result follows the object without any
// cache to refresh.
Sphere SphereCollider::world_sphere() const {
  ShapeTransform pose;
  object().transform().world_pose(pose.position, pose.rotation, pose.scale);
  return make_world_sphere(SphereColliderDesc{center, radius}, pose);
}

static const auto registration = register_component<SphereCollider>("SphereCollider")
                                     .field("center", &SphereCollider::center)
                                     .field("radius", &SphereCollider::radius)
                                     .field("isTrigger", &SphereCollider::is_trigger);

}  // namespace engine
