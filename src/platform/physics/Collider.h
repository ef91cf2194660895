#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/physics/CollisionShapes.h"
#include "platform/scene/Component.h"

namespace engine {

class RigidBody;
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
  virtual Shape shape() const = 0;
  // World bounds of the collider as placed now.
  virtual Aabb bounds() const = 0;
  // The same, kept between calls while neither the placement nor the shape changed.
  Aabb cached_bounds() const;
  // Whether the two colliders' shapes overlap as placed now (touching counts).
  bool overlaps(const Collider& other) const;
  RigidBody* attached_body() const;

  void on_enable();
  void on_disable();

 protected:
  friend class Physics;
  // The world placement of the collider's object, as the shapes are built from it.
  ShapeTransform world_pose() const;
  // What the shape's bounds depend on besides `center` and the placement.
  virtual glm::vec3 shape_parameters() const = 0;

  std::uint32_t physics_index_ = kNoIndex;
  std::uint32_t physics_id_ = 0;
  mutable Ref<RigidBody> body_;
  mutable std::uint64_t body_version_ = 0;
  mutable Aabb cached_bounds_;
  mutable std::uint64_t cached_stamp_ = 0;
  mutable glm::vec3 cached_center_{0.0f};
  mutable glm::vec3 cached_parameters_{0.0f};
};

}  // namespace engine
