#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// An oriented box of `size` around `center`, both in the object's space.
class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};

  BoxCollider() : Collider(Shape::Box) {}
  // The box in the world as placed now.
  const OrientedBox& world_box() const {
    refresh();
    return placed_box_;
  }

 protected:
  void place(const ShapeTransform& pose) const override;

 private:
  friend class Collider;
  mutable OrientedBox placed_box_;
};

}  // namespace engine
