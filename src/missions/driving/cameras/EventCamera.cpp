/*
 * Circles the camera around whichever targets are active. Start places it at `StartPoint`, if
 * there is one, and each update then turns it from wherever the last frame left it.
 */
#include "missions/driving/cameras/EventCamera.h"

#include <array>
#include <cstddef>
#include <string>

#include "platform/scene/Engine.h"

namespace {

// Row k tests whether `Target[k]` is active and orbits about `Target[kOrbitCentre[k]]`.
constexpr std::array<std::size_t, 9> kOrbitCentre{0, 1, 2, 3, 2, 4, 3, 2, 4};

constexpr glm::vec3 kUp{0, 1, 0};

}  // namespace

void EventCamera::start() {
  if (!StartPoint) return;
  object().transform().set_position_and_rotation(StartPoint->position(), StartPoint->rotation());
}

void EventCamera::update() {
  if (Target.size() < kOrbitCentre.size() && !shortTargetNoted) {
    shortTargetNoted = true;
    engine().log().warning("EventCamera on " + object().path() + ": Target has " +
                           std::to_string(Target.size()) + " entries, " +
                           std::to_string(kOrbitCentre.size()) + " expected");
  }
  // At time scale 0 the step is 0: the camera stops circling but still turns to face the centre.
  const float step = RotateSpeed * static_cast<float>(engine().time().time_scale());
  engine::Transform& camera = object().transform();
  // Rows run in order and each active one moves the camera again, so their turns add up and the
  // last active row decides where it looks.
  for (std::size_t k = 0; k < kOrbitCentre.size(); ++k) {
    const std::size_t c = kOrbitCentre[k];
    // Both indices are checked because they can differ: row 8 tests entry 8 but orbits entry 4.
    // With five entries, rows 0 to 4 still run.
    if (k >= Target.size() || c >= Target.size()) continue;
    if (!Target[k]->active_in_hierarchy()) continue;
    const glm::vec3 point = Target[c]->transform().position() + Offset;
    camera.rotate_around(point, kUp, step);
    camera.look_at(point);
  }
}

template <>
const engine::Registered engine::Registration<EventCamera>::registered =
    engine::register_component<EventCamera>("EventCamera")
        .field("StartPoint", &EventCamera::StartPoint)
        .field("Target", &EventCamera::Target)
        .field("Offset", &EventCamera::Offset)
        .field("RotateSpeed", &EventCamera::RotateSpeed);
