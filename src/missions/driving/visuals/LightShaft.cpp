/*
 * Fades a tint in or out by the distance to a target, one small step per frame. The start sequence
 * supplies the first target, and update then replaces it with the main camera while there is one.
 * The visibility callbacks switch the work on and off through `canCompute`.
 */
#include "missions/driving/visuals/LightShaft.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "missions/driving/visuals/LightManager.h"
#include "platform/media/Camera.h"
#include "platform/scene/Engine.h"

namespace {

constexpr std::string_view kTint = "_TintColor";

}  // namespace

void LightShaft::start() {
  mr = get_component<engine::Renderer>();
  start_sequence(TargetMainCamera());
}

// Once every object of the scene has started, so that the camera is in place.
engine::Sequence LightShaft::TargetMainCamera() {
  co_await engine::end_of_frame();
  target = engine::Camera::main()->object_ref();
}

void LightShaft::update() {
  // With no target yet, update does not look for the camera either; the first target has to come
  // from the start sequence, the field or the light manager.
  if (!target || !canCompute) return;
  if (const engine::Ref<engine::Camera> camera = engine::Camera::main()) {
    target = camera->object_ref();
  }
  distance = glm::distance(object().transform().position(), target->position());
  const auto drawn = mr->drawn_material();
  if (!drawn)
    throw engine::MissingReference("the renderer on " + mr->object().path() + " has no material");
  const float alpha = drawn->get_color(kTint).a;
  // A colour's alpha stays within 0..1 whatever the frame time.
  const float step = fadeSpeed * static_cast<float>(engine().time().delta_time());
  float faded = alpha;
  // A distance equal to `startDistance` counts as near. With a `fadeSpeed` of 0.5 and a frame of
  // 0.02 s the step is 0.01, so an alpha of 0.995 going up is clamped to 1.
  if (distance > startDistance && alpha < 1) {
    faded = std::clamp(alpha + step, 0.0f, 1.0f);
  } else if (distance <= startDistance && alpha > 0) {
    faded = std::clamp(alpha - step, 0.0f, 1.0f);
  }
  // Written only on a change, so a shaft already at 0 or 1 is left alone. The write also sets the
  // tint's red, green and blue to 1.
  if (faded != alpha) mr->own_material().set_color(kTint, {1.0f, 1.0f, 1.0f, faded});
}

void LightShaft::on_became_visible() { canCompute = true; }

// The fade stops where it is and goes on from that alpha when the renderer is seen again.
void LightShaft::on_became_invisible() { canCompute = false; }

template <>
const engine::Registered engine::Registration<LightShaft>::registered =
    engine::register_component<LightShaft>("LightShaft")
        .field("target", &LightShaft::target)
        .field("manager", &LightShaft::manager)
        .field("startDistance", &LightShaft::startDistance)
        .field("fadeSpeed", &LightShaft::fadeSpeed)
        .field("distance", &LightShaft::distance)
        .field("mr", &LightShaft::mr)
        .field("canCompute", &LightShaft::canCompute);
