#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {

// A viewpoint: what the game reads and writes of it (view distance per layer, aspect, field
// of view). Nothing is drawn headless.
class Camera : public Component {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr const char* kMainCameraTag = "MainCamera";

  float near_clip_plane = 0.3f;
  float far_clip_plane = 1000;
  float aspect = 16.0f / 9.0f;
  float field_of_view = 60;  // vertical, degrees

  // View distance per layer; 0 uses far_clip_plane.
  const std::vector<float>& layer_cull_distances() const { return layer_cull_distances_; }
  // Throws ValueError unless there is one distance per layer.
  void set_layer_cull_distances(std::vector<float> distances);

  // The first active, enabled camera on an object tagged "MainCamera" in the active scene, in
  // hierarchy order; looked up on each call. Missing when there is none.
  static Ref<Camera> main();

  // x and y from 0 to 1 across the view (0.5, 0.5 at its centre), z the distance in front of
  // the camera along its forward axis (negative behind it, where x and y come out mirrored;
  // not finite in the camera's own plane).
  glm::vec3 world_to_viewport_point(const glm::vec3& world) const;

 private:
  std::vector<float> layer_cull_distances_ = std::vector<float>(kLayerCount, 0.0f);
};

}  // namespace engine
