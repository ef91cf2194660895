#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center`, scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  Shape shape() const override { return Shape::Sphere; }
  Aabb bounds() const override { return world_aabb(world_sphere()); }
  Sphere world_sphere() const;

 protected:
  glm::vec3 shape_parameters() const override { return glm::vec3(radius, 0.0f, 0.0f); }
};

}  // namespace engine
