#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class SceneObject;

// Rotation from Euler angles in degrees, applied Z, then X, then Y.
glm::quat euler_to_quat(const glm::vec3& degrees);
// Euler angles in degrees (each in [0, 360)) that give back the rotation under euler_to_quat.
glm::vec3 quat_to_euler(const glm::quat& rotation);
// Angle in degrees between two rotations.
float rotation_angle(const glm::quat& a, const glm::quat& b);

// The placement of a scene object: local position, rotation and scale relative to its parent,
// and the world placement derived through the parent chain.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) { touch(); }

  SceneObject& object() const { return *owner_; }

  const glm::vec3& local_position() const { return local_position_; }
  const glm::quat& local_rotation() const { return local_rotation_; }
  const glm::vec3& local_scale() const { return local_scale_; }
  glm::vec3 local_euler_angles() const { return quat_to_euler(local_rotation_); }
  void set_local_position(const glm::vec3& p) {
    local_position_ = p;
    touch();
  }
  void set_local_rotation(const glm::quat& r) {
    local_rotation_ = glm::normalize(r);
    touch();
  }
  void set_local_euler_angles(const glm::vec3& degrees) {
    set_local_rotation(euler_to_quat(degrees));
  }
  void set_local_scale(const glm::vec3& s) {
    local_scale_ = s;
    touch();
  }

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 euler_angles() const { return quat_to_euler(rotation()); }
  // Scale as seen in the world, ignoring skew (product of the chain's scales).
  glm::vec3 lossy_scale() const;
  void set_position(const glm::vec3& world);
  void set_rotation(const glm::quat& world);
  void set_euler_angles(const glm::vec3& degrees) { set_rotation(euler_to_quat(degrees)); }
  void set_position_and_rotation(const glm::vec3& world, const glm::quat& rotation) {
    set_position(world);
    set_rotation(rotation);
  }

  // Position, rotation and lossy scale in the world in one walk up the parent chain.
  void world_pose(glm::vec3& position, glm::quat& rotation, glm::vec3& scale) const;

  glm::mat4 local_to_world() const;
  glm::mat4 world_to_local() const;
  glm::vec3 transform_point(const glm::vec3& local) const;
  glm::vec3 inverse_transform_point(const glm::vec3& world) const;
  glm::vec3 transform_direction(const glm::vec3& local) const { return rotation() * local; }

  // Unit axes of the object in the world: +Z forward, +Y up, +X right.
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

  void translate(const glm::vec3& world_offset) { set_position(position() + world_offset); }
  // Rotates about the object's own axes by Euler degrees.
  void rotate(const glm::vec3& degrees) {
    set_local_rotation(local_rotation_ * euler_to_quat(degrees));
  }
  // Turns the object about the world axis through `world_point` by `degrees`: the position moves
  // on the circle about the axis and the rotation turns by the same angle. A zero axis changes
  // nothing.
  void rotate_around(const glm::vec3& world_point, const glm::vec3& world_axis, float degrees);
  // Turns +Z toward the point, keeping +Y as close to world up as possible.
  void look_at(const glm::vec3& world_point, const glm::vec3& world_up = {0, 1, 0});

  // Grows whenever the world placement of this object may have changed: the largest change
  // stamp along the parent chain. Lets callers keep values derived from the placement.
  std::uint64_t chain_stamp() const;
  // Marks the placement as changed (also called when the object changes parent).
  void touch() { stamp_ = ++last_stamp_; }

 private:
  static inline std::uint64_t last_stamp_ = 0;

  SceneObject* owner_;
  std::uint64_t stamp_ = 0;
  glm::vec3 local_position_{0.0f};
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
};

}  // namespace engine
