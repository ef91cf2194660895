#include "platform/physics/SphereCollider.h"

namespace engine {

Sphere SphereCollider::world_sphere() const {
  return make_world_sphere(SphereColliderDesc{center, radius}, world_pose());
}

template <>
const Registered Registration<SphereCollider>::registered =
    register_component<SphereCollider>("SphereCollider")
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius)
        .field("isTrigger", &SphereCollider::is_trigger);

}  // namespace engine
