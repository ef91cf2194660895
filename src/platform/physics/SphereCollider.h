#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center`, scaled by the largest axis of the object's scale.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  SphereCollider() : Collider(Shape::Sphere) {}
  // The sphere in the world as placed now.
  const Sphere& world_sphere() const {
    refresh();
    return placed_sphere_;
  }

 protected:
  void place(const ShapeTransform& pose) const override;

 private:
  friend class Collider;
  mutable Sphere placed_sphere_;
};

}  // namespace engine
