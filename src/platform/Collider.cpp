/*
 * Keeps a collider listed with the physics service while it is enabled and answers questions about
 * its shape in world space. Bounds are cached, whereas poses and exact overlap tests are worked
 * out on each call.
 */
#include "Collider.h"

#include "BoxCollider.h"
#include "Engine.h"
#include "Physics.h"
#include "SphereCollider.h"

namespace engine {

void Collider::on_enable() { engine().service<Physics>().add(*this); }

void Collider::on_disable() { engine().service<Physics>().remove(*this); }

RigidBody* Collider::attached_body() const { return engine().service<Physics>().body_of(*this); }

ShapeTransform Collider::world_pose() const {
  ShapeTransform pose;
  object().transform().world_pose(pose.position, pose.rotation, pose.scale);
  return pose;
}

// Recomputes only when the stamp, center or shape parameters differ from the last computation. The
// stamp comes from the transform alone, so the collider's own values must be compared separately.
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

// Picks the exact test by concrete type. Mixed pairs pass the sphere first whichever side it is
// on; a pair involving any other type yields false.
bool Collider::overlaps(const Collider& other) const {
  const auto* box = dynamic_cast<const BoxCollider*>(this);
  const auto* other_box = dynamic_cast<const BoxCollider*>(&other);
  if (box && other_box) return engine::overlaps(box->world_box(), other_box->world_box());
  const auto* sphere = dynamic_cast<const SphereCollider*>(this);
  const auto* other_sphere = dynamic_cast<const SphereCollider*>(&other);
  if (sphere && other_sphere) {
    return engine::overlaps(sphere->world_sphere(), other_sphere->world_sphere());
  }
  if (box && other_sphere) return engine::overlaps(other_sphere->world_sphere(), box->world_box());
  if (sphere && other_box) return engine::overlaps(sphere->world_sphere(), other_box->world_box());
  return false;
}

}  // namespace engine
