#include "platform/physics/Collider.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"

namespace engine {

void Collider::on_enable() { engine().service<Physics>().add(*this); }

void Collider::on_disable() { engine().service<Physics>().remove(*this); }

RigidBody* Collider::attached_body() const { return engine().service<Physics>().body_of(*this); }

ShapeTransform Collider::world_pose() const {
  ShapeTransform pose;
  object().transform().world_pose(pose.position, pose.rotation, pose.scale);
  return pose;
}

Aabb Collider::cached_bounds() const {
  const std::uint64_t stamp = object().transform().chain_stamp();
  const glm::vec3 parameters = shape_parameters();
  if (stamp != cached_stamp_ || center != cached_center_ || parameters != cached_parameters_) {
    cached_bounds_ = bounds();
    cached_stamp_ = stamp;
    cached_center_ = center;
    cached_parameters_ = parameters;
  }
  return cached_bounds_;
}

// The shape tells the two collider types apart without a cast per candidate pair.
bool Collider::overlaps(const Collider& other) const {
  const auto box = [](const Collider& c) { return static_cast<const BoxCollider&>(c).world_box(); };
  const auto sphere = [](const Collider& c) {
    return static_cast<const SphereCollider&>(c).world_sphere();
  };
  const bool other_box = other.shape() == Shape::Box;
  switch (shape()) {
    case Shape::Box:
      return other_box ? engine::overlaps(box(*this), box(other))
                       : engine::overlaps(sphere(other), box(*this));
    case Shape::Sphere:
      return other_box ? engine::overlaps(sphere(*this), box(other))
                       : engine::overlaps(sphere(*this), sphere(other));
  }
  return false;
}

}  // namespace engine
