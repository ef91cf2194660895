#include "platform/physics/BoxCollider.h"

namespace engine {

OrientedBox BoxCollider::world_box() const {
  return make_world_box(BoxColliderDesc{center, size}, world_pose());
}

template <>
const Registered Registration<BoxCollider>::registered =
    register_component<BoxCollider>("BoxCollider")
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size)
        .field("isTrigger", &BoxCollider::is_trigger);

}  // namespace engine
