#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// An oriented box of `size` around `center`, both in the object's space.
class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};

  Shape shape() const override { return Shape::Box; }
  Aabb bounds() const override { return world_aabb(world_box()); }
  OrientedBox world_box() const;

 protected:
  glm::vec3 shape_parameters() const override { return size; }
};

}  // namespace engine
