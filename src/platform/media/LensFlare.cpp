/*
 * Turns the object to face the camera late in each frame, and leaves its rotation alone when there
 * is no direction to turn in.
 */
#include "platform/media/LensFlare.h"

#include <glm/geometric.hpp>

namespace engine {

void LensFlare::late_update() {
  const Transform* camera = cam.get();
  if (!camera) return;
  Transform& own = object().transform();
  const glm::vec3 target = camera->position();
  const glm::vec3 offset = target - own.position();
  // This is a squared length, so the limit is a distance of 0.000001.
  if (glm::dot(offset, offset) < 1e-12f) return;
  own.look_at(target);
}

template <>
const Registered Registration<LensFlare>::registered = register_component<LensFlare>("LensFlare")
                                                           .field("cam", &LensFlare::cam)
                                                           .field("brightness",
                                                                  &LensFlare::brightness);

}  // namespace engine
