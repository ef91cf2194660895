/*
 * Registers colliders with the Physics service and keeps their world shapes up to date for overlap
 * tests. refresh() compares the transform's stamp, the center and the shape parameters with those
 * of the last placement, and calls the subclass's place() only when one differs. overlaps()
 * refreshes both colliders before it tests them, while placed_shapes_overlap() relies on its
 * caller having done so.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace engine {

void Collider::on_enable() { engine().service<Physics>().add(*this); }

void Collider::on_disable() { engine().service<Physics>().remove(*this); }

RigidBody* Collider::attached_body() const { return engine().service<Physics>().body_of(*this); }

glm::vec3 Collider::shape_parameters() const {
  if (shape_ == Shape::Box) return static_cast<const BoxCollider&>(*this).size;
  // The radius goes in x with the rest zero, so refresh() can compare boxes and spheres with one
  // vector test.
  return glm::vec3(static_cast<const SphereCollider&>(*this).radius, 0.0f, 0.0f);
}

void Collider::refresh() const {
  // A component never changes objects; a destroyed one throws as object() does.
  if (!transform_ || destroyed()) transform_ = &object().transform();
  const std::uint64_t stamp = transform_->chain_stamp();
  const glm::vec3 parameters = shape_parameters();
  if (stamp == placed_stamp_ && center == placed_center_ && parameters == placed_parameters_) {
    return;
  }
  ShapeTransform pose;
  transform_->world_pose(pose.position, pose.rotation, pose.scale);
  place(pose);
  // Stored only after place() has returned, so these three values describe the shape now held.
  placed_stamp_ = stamp;
  placed_center_ = center;
  placed_parameters_ = parameters;
}

bool Collider::overlaps(const Collider& other) const {
  refresh();
  other.refresh();
  return placed_shapes_overlap(other);
}

// The shape tells the two collider types apart without a cast per candidate pair.
bool Collider::placed_shapes_overlap(const Collider& other) const {
  const auto box = [](const Collider& c) -> const OrientedBox& {
    return static_cast<const BoxCollider&>(c).placed_box_;
  };
  const auto sphere = [](const Collider& c) -> const Sphere& {
    return static_cast<const SphereCollider&>(c).placed_sphere_;
  };
  const bool other_box = other.shape_ == Shape::Box;
  switch (shape_) {
    case Shape::Box:
      return other_box ? engine::overlaps(box(*this), box(other))
                       : engine::overlaps(sphere(other), box(*this));
    // The mixed test takes the sphere first, so the box case above swaps its arguments.
    case Shape::Sphere:
      return other_box ? engine::overlaps(sphere(*this), box(other))
                       : engine::overlaps(sphere(*this), sphere(other));
  }
  return false;
}

}  // namespace engine
