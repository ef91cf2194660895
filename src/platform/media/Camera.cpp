/*
 * Registers the camera's settings, finds the main camera of the active scene and projects world
 * points into the view by plain trigonometry. The clip planes play no part in the projection.
 */
#include "platform/media/Camera.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "platform/scene/Engine.h"

namespace engine {

template <>
const Registered Registration<Camera>::registered =
    register_component<Camera>("Camera")
        .field("nearClipPlane", &Camera::near_clip_plane)
        .field("farClipPlane", &Camera::far_clip_plane)
        .field("aspect", &Camera::aspect)
        .field("fieldOfView", &Camera::field_of_view)
        .property("layerCullDistances", &Camera::layer_cull_distances,
                  &Camera::set_layer_cull_distances, State);

void Camera::set_layer_cull_distances(std::vector<float> distances) {
  // Checked before the assignment, so a list of the wrong size leaves the old distances in place.
  if (distances.size() != static_cast<std::size_t>(kLayerCount)) {
    throw ValueError("layerCullDistances needs " + std::to_string(kLayerCount) +
                     " distances, found " + std::to_string(distances.size()));
  }
  layer_cull_distances_ = std::move(distances);
}

Ref<Camera> Camera::main() {
  Engine* engine = Engine::current_or_null();
  Scene* scene = engine ? engine->active_scene() : nullptr;
  if (!scene) return {};
  for (Camera* camera : scene->find_components<Camera>()) {
    if (camera->enabled() && camera->object().compare_tag(kMainCameraTag)) return camera;
  }
  return {};
}

glm::vec3 Camera::world_to_viewport_point(const glm::vec3& world) const {
  const Transform& t = object().transform();
  const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
  // Half the view's height at the point's depth. With a 60 degree field of view and z = 10 it is
  // about 5.77, so a point 5.77 above the axis gets y = 1.
  const float half_height = std::tan(glm::radians(field_of_view) * 0.5f) * local.z;
  const float half_width = half_height * aspect;
  return {0.5f + 0.5f * local.x / half_width, 0.5f + 0.5f * local.y / half_height, local.z};
}

}  // namespace engine
