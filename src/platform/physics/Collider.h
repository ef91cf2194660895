#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/physics/CollisionShapes.h"
#include "platform/scene/Component.h"

namespace engine {

class RigidBody;
class Transform;
class Collider;

// A contact between two solid colliders, as the receiving side sees it.
struct Contact {
  Collider* collider = nullptr;       // the receiver's own collider
  Collider* other = nullptr;          // the collider it touched
  RigidBody* other_body = nullptr;    // the other collider's body, if any
  glm::vec3 point{0.0f};              // a point between the two shapes
  glm::vec3 relative_velocity{0.0f};  // other's velocity minus the receiver's
};

// Base of the box and sphere colliders: solid, or a trigger volume that reports bodies
// entering, staying in and leaving it. A collider belongs to the rigid body on its object or
// the nearest parent; colliders of one body never touch each other.
class Collider : public Component {
 public:
  enum class Shape { Box, Sphere };

  bool is_trigger = false;
  glm::vec3 center{0.0f};

  virtual ~Collider() override = default;
  Shape shape() const { return shape_; }
  // World bounds of the collider as placed now (kept between calls while neither the placement
  // nor the shape changed).
  const Aabb& bounds() const {
    refresh();
    return bounds_;
  }
  // Whether the two colliders' shapes overlap as placed now (touching counts).
  bool overlaps(const Collider& other) const;
  RigidBody* attached_body() const;

  void on_enable();
  void on_disable();

 protected:
  friend class Physics;
  explicit Collider(Shape shape) : shape_(shape) {}
  // Builds the world shape and bounds_ from the world placement of the collider's object.
  virtual void place(const ShapeTransform& pose) const = 0;
  // Places the shape again if its placement, center or size changed since it was last placed.
  void refresh() const;
  // The overlap test on the shapes as last placed.
  bool placed_shapes_overlap(const Collider& other) const;

  mutable Aabb bounds_;

 private:
  // What the shape depends on besides `center` and the placement.
  glm::vec3 shape_parameters() const;

  const Shape shape_;
  std::uint32_t physics_index_ = kNoIndex;
  std::uint32_t physics_id_ = 0;
  mutable Ref<RigidBody> body_;
  mutable std::uint64_t body_version_ = 0;
  mutable const Transform* transform_ = nullptr;
  mutable std::uint64_t placed_stamp_ = 0;
  mutable glm::vec3 placed_center_{0.0f};
  mutable glm::vec3 placed_parameters_{0.0f};
};

}  // namespace engine
