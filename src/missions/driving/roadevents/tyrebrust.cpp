#include "missions/driving/roadevents/tyrebrust.h"

#include <glm/vec3.hpp>

namespace {

// Degrees about X, Y and Z, applied Z first, then X, then Y.
constexpr glm::vec3 kBurstPose{1.791f, 179.191f, -5.095f};

}  // namespace

void tyrebrust::start() { object().transform().set_euler_angles(kBurstPose); }

template <>
const engine::Registered engine::Registration<tyrebrust>::registered =
    engine::register_component<tyrebrust>("tyrebrust").field("car", &tyrebrust::car);
