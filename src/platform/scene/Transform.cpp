/*
 * Stores placement relative to the parent and works out world values on demand by climbing the
 * parent chain, so moving a parent needs no update of its children. World setters convert through
 * the parent and end in the local setters, which also renew the change stamp. The free functions
 * convert between quaternions and Euler degrees and measure the angle between rotations.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/scene/SceneObject.h"

namespace engine {

namespace {
// Brings -90 to 270 and 725 to 5. Values within 0.0001 of a full turn become 0, which also catches
// a tiny negative angle that rounds to 360 when the turn is added.
float wrap_degrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f - 1e-4f) d = 0;
  return d;
}

const Transform* parent_transform(const SceneObject& owner) {
  return owner.parent() ? &owner.parent()->transform() : nullptr;
}
}  // namespace

glm::quat euler_to_quat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return glm::normalize(qy * qx * qz);
}

glm::vec3 quat_to_euler(const glm::quat& rotation) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // This entry equals minus the sine of the X angle, since the Y rotation leaves the Y row alone
  // and Z leaves the third column alone.
  const float m12 = m[2][1];
  float x, y, z;
  // Beyond this limit X is within about 0.26 degrees of vertical. Its cosine is then close to
  // zero, and so are both arguments of the other two arctangents.
  if (std::abs(m12) < 0.99999f) {
    x = std::asin(-m12);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: roll and yaw share an axis; put it all in yaw.
    x = m12 < 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrap_degrees(glm::degrees(x)), wrap_degrees(glm::degrees(y)),
          wrap_degrees(glm::degrees(z))};
}

// From the relative rotation's axis part and scalar part, in double precision: acos of their
// dot product in float reads rotations a rounding step apart as several hundredths of a degree.
float rotation_angle(const glm::quat& a, const glm::quat& b) {
  const glm::dquat relative =
      glm::conjugate(glm::dquat(glm::normalize(a))) * glm::dquat(glm::normalize(b));
  const double axis = glm::length(glm::dvec3(relative.x, relative.y, relative.z));
  // A quaternion and its negative are the same rotation, so the sign of w is dropped. The result
  // stays within 0 to 180, and a relative w of -1 gives 0, not 360.
  return static_cast<float>(glm::degrees(2.0 * std::atan2(axis, std::abs(relative.w))));
}

// Each step applies one ancestor's scale, rotation and offset, in that order. A local (1, 0, 0)
// under an unrotated parent at (5, 0, 0) with scale 2 ends at (7, 0, 0).
void Transform::world_pose(glm::vec3& position, glm::quat& rotation, glm::vec3& scale) const {
  position = local_position_;
  rotation = local_rotation_;
  scale = local_scale_;
  for (const SceneObject* p = owner_->parent(); p; p = p->parent()) {
    const Transform& t = p->transform();
    position = t.local_position_ + t.local_rotation_ * (t.local_scale_ * position);
    rotation = t.local_rotation_ * rotation;
    scale = t.local_scale_ * scale;
  }
}

// Stamps come from one shared counter, so a touch anywhere on the chain becomes its largest. If
// the object has 4 and its parent 7, touching the parent next yields at least 8.
std::uint64_t Transform::chain_stamp() const {
  std::uint64_t stamp = stamp_;
  for (const SceneObject* p = owner_->parent(); p; p = p->parent()) {
    stamp = std::max(stamp, p->transform().stamp_);
  }
  return stamp;
}

glm::mat4 Transform::local_to_world() const {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), local_position_) *
                    glm::mat4_cast(local_rotation_) * glm::scale(glm::mat4(1.0f), local_scale_);
  const Transform* parent = parent_transform(*owner_);
  return parent ? parent->local_to_world() * local : local;
}

// Needs a nonzero scale on each axis along the chain, or the matrix has no inverse.
glm::mat4 Transform::world_to_local() const { return glm::inverse(local_to_world()); }

glm::vec3 Transform::position() const {
  const Transform* parent = parent_transform(*owner_);
  return parent ? parent->transform_point(local_position_) : local_position_;
}

glm::quat Transform::rotation() const {
  const Transform* parent = parent_transform(*owner_);
  return parent ? glm::normalize(parent->rotation() * local_rotation_) : local_rotation_;
}

glm::vec3 Transform::lossy_scale() const {
  const Transform* parent = parent_transform(*owner_);
  return parent ? parent->lossy_scale() * local_scale_ : local_scale_;
}

void Transform::set_position(const glm::vec3& world) {
  const Transform* parent = parent_transform(*owner_);
  set_local_position(parent ? parent->inverse_transform_point(world) : world);
}

// Removes the parent's turn from the left: under a parent at yaw 90, a world yaw of 120 is stored
// as 30.
void Transform::set_rotation(const glm::quat& world) {
  const Transform* parent = parent_transform(*owner_);
  set_local_rotation(parent ? glm::inverse(parent->rotation()) * world : world);
}

glm::vec3 Transform::transform_point(const glm::vec3& local) const {
  return glm::vec3(local_to_world() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverse_transform_point(const glm::vec3& world) const {
  return glm::vec3(world_to_local() * glm::vec4(world, 1.0f));
}

void Transform::rotate_around(const glm::vec3& world_point, const glm::vec3& world_axis,
                              float degrees) {
  // An axis shorter than about 0.000001 has no usable direction to normalize.
  if (glm::dot(world_axis, world_axis) < 1e-12f) return;
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(world_axis));
  glm::vec3 position;
  glm::quat rotation;
  glm::vec3 scale;
  world_pose(position, rotation, scale);
  // The offset from the point is turned and added back: 90 degrees about +Y through the origin
  // takes (1, 0, 0) to (0, 0, -1).
  set_position(world_point + turn * (position - world_point));
  set_rotation(turn * rotation);
}

void Transform::look_at(const glm::vec3& world_point, const glm::vec3& world_up) {
  const glm::vec3 direction = world_point - position();
  if (glm::dot(direction, direction) < 1e-12f) return;
  const glm::vec3 forward = glm::normalize(direction);
  glm::vec3 up = world_up;
  // Within about 0.8 degrees of parallel, the cross product with up would nearly vanish. With the
  // default up, forward is then almost vertical and +Z lies well away from it.
  if (std::abs(glm::dot(forward, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  // Left-handed look rotation: +Z points at the target.
  const glm::vec3 right = glm::normalize(glm::cross(up, forward));
  const glm::vec3 true_up = glm::cross(forward, right);
  // The columns are where X, Y and Z end up. Forward +Z with up +Y gives right +X, the identity.
  set_rotation(glm::quat_cast(glm::mat3(right, true_up, forward)));
}

}  // namespace engine
