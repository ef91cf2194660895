/*
 * Turns the spinner a little each frame by multiplying a small rotation onto its local one.
 */
#include "progression/USLoadingEffect.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/scene/Engine.h"

void USLoadingEffect::update() {
  engine::Transform& placement = object().transform();
  // At a Speed of 180, a frame of 0.02 s turns it by 3.6 degrees, negated below.
  const float degrees = Speed * static_cast<float>(engine().time().unscaled_delta_time());
  placement.set_local_rotation(placement.local_rotation() *
                               glm::angleAxis(glm::radians(-degrees), glm::vec3(0, 0, 1)));
}

template <>
const engine::Registered engine::Registration<USLoadingEffect>::registered =
    engine::register_component<USLoadingEffect>("USLoadingEffect")
        .field("Speed", &USLoadingEffect::Speed);
