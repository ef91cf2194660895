/*
 * Moves the cutscene camera a small step each frame in the way cutSceneType selects. start first
 * settles what the motion needs: the player as Target if asked for, or an enabled Animator. update
 * then works from the camera's current position, so no path or elapsed time is stored, and the
 * eased motions take their step size from Fraction. SlerpPoints supplies the curved approach and
 * stands alone, without any state of the component.
 */
#include "core/triggers/LevelStartCutscene.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/media/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace {

// Below this length a point has no usable direction, and below this sine two directions are
// parallel.
constexpr float kNoLength = 1e-6f;
constexpr float kParallel = 1e-6f;
// Sine of the angle to the vertical below which a direction counts as vertical.
constexpr float kVertical = 1e-3f;

// An axis at right angles to the unit vector `direction`, as near the vertical as it can be,
// so that a camera facing its opposite swings round rather than over the top.
glm::vec3 PerpendicularAxis(const glm::vec3& direction) {
  const glm::vec3 up(0, 1, 0);
  // Removes from the vertical its part along `direction`; the length left is the sine of the angle
  // between them. For (0.6, 0.8, 0) this leaves (-0.48, 0.36, 0) of length 0.6, normalised to
  // (-0.8, 0.6, 0).
  const glm::vec3 axis = up - direction * glm::dot(up, direction);
  if (glm::length(axis) > kVertical) return glm::normalize(axis);
  return glm::vec3(1, 0, 0);
}

}  // namespace

glm::vec3 SlerpPoints(const glm::vec3& from, const glm::vec3& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float from_length = glm::length(from);
  const float to_length = glm::length(to);
  const float length = from_length + (to_length - from_length) * t;
  // The short vectors are dealt with before the divisions below, which would otherwise divide by a
  // length of about zero.
  if (from_length < kNoLength && to_length < kNoLength) return glm::vec3(0.0f);
  if (from_length < kNoLength) return to / to_length * length;
  if (to_length < kNoLength) return from / from_length * length;

  // From (2, 0, 0) to (0, 0, 4) with t = 0.5 the length is 3 and the angle 90 degrees, so the
  // result is turned by 45 degrees: about (2.12, 0, 2.12).
  const glm::vec3 from_direction = from / from_length;
  const glm::vec3 to_direction = to / to_length;
  const glm::vec3 normal = glm::cross(from_direction, to_direction);
  const float sine = glm::length(normal);
  const float cosine = glm::dot(from_direction, to_direction);
  // With equal directions there is no angle to turn and the cross product gives no usable axis, so
  // only the length changes.
  if (sine < kParallel && cosine > 0) return from_direction * length;
  // atan2 keeps the angle exact near 0 and 180 degrees, where acos loses it.
  const float angle = std::atan2(sine, cosine);
  // A sine this small can only mean opposite directions here, because equal ones have already
  // returned.
  const glm::vec3 axis = sine < kParallel ? PerpendicularAxis(from_direction) : normal / sine;
  return glm::angleAxis(angle * t, axis) * from_direction * length;
}

void LevelStartCutscene::start() {
  if (UsePlayerTarget) {
    // If no object has the tag, the Target stored with the scene stays in use.
    if (engine::SceneObject* player = engine().active_scene()->find_with_tag("Player")) {
      Target = player;
    }
  }
  if (cutSceneType == CutSceneType::Animated) {
    auto* animator = get_component<engine::Animator>();
    if (!animator) throw engine::MissingReference("no Animator on the animated cutscene camera");
    animator->set_enabled(true);
  }
}

void LevelStartCutscene::update() {
  const double dt = engine().time().delta_time();
  engine::Transform& camera = object().transform();
  switch (cutSceneType) {
    case CutSceneType::lerpFwd:
    case CutSceneType::slerp:
      if (BeyondStopDistance()) {
        const glm::vec3 here = camera.position();
        const glm::vec3 there = Target->position();
        // SlerpPoints turns about the world origin, not about Target, so the arc depends on where
        // in the scene both points lie.
        camera.set_position(cutSceneType == CutSceneType::slerp
                                ? SlerpPoints(here, there, Fraction(dt))
                                : glm::mix(here, there, Fraction(dt)));
      }
      break;
    case CutSceneType::lerpBwd:
      if (object().child_count() == 0) {
        throw engine::MissingReference("no child for the cutscene camera to drift toward");
      }
      // The child is carried along by the camera, so the distance to it does not shrink and the
      // drift doesn't slow down. With the child 5 units away, Speed 1 and a frame of 0.02 seconds,
      // each step is 0.01 units.
      camera.set_position(
          glm::mix(camera.position(), object().child(0).transform().position(), Fraction(dt)));
      break;
    case CutSceneType::rotateAround: {
      const glm::vec3 pivot = Target->position();
      // The rate is Speed * 10 degrees per second, so a Speed of 3 takes 12 seconds for a full
      // circle.
      const glm::quat turn =
          glm::angleAxis(glm::radians(Speed * 10 * static_cast<float>(dt)), glm::vec3(0, 1, 0));
      // Turning the offset and the rotation by the same amount keeps the distance, the height and
      // the camera's view of the pivot unchanged.
      camera.set_position_and_rotation(pivot + turn * (camera.position() - pivot),
                                       turn * camera.rotation());
      break;
    }
    case CutSceneType::none:
    case CutSceneType::Animated:
      break;
  }
}

// Speed 2 and a frame of 0.05 seconds give 0.01, one hundredth of the remaining way. The upper
// bound keeps a very long frame from overshooting the goal; a negative Speed gives 0 and no
// movement.
float LevelStartCutscene::Fraction(double dt) const {
  return std::clamp(Speed * 0.1f * static_cast<float>(dt), 0.0f, 1.0f);
}

bool LevelStartCutscene::BeyondStopDistance() const {
  return glm::distance(object().transform().position(), Target->position()) > StopDistance;
}

template <>
const engine::Registered engine::Registration<CutSceneType>::registered =
    engine::register_enum<CutSceneType>("CutSceneType", {{"none", 0},
                                                         {"lerpFwd", 1},
                                                         {"lerpBwd", 2},
                                                         {"slerp", 3},
                                                         {"rotateAround", 4},
                                                         {"Animated", 5}});

template <>
const engine::Registered engine::Registration<LevelStartCutscene>::registered =
    engine::register_component<LevelStartCutscene>("LevelStartCutscene")
        .field("cutSceneType", &LevelStartCutscene::cutSceneType)
        .field("Target", &LevelStartCutscene::Target)
        .field("Speed", &LevelStartCutscene::Speed)
        .field("StopDistance", &LevelStartCutscene::StopDistance)
        .field("UsePlayerTarget", &LevelStartCutscene::UsePlayerTarget)
        .field("UseLookAt", &LevelStartCutscene::UseLookAt)
        .field("IsSkipAble", &LevelStartCutscene::IsSkipAble)
        .field("offset", &LevelStartCutscene::offset);
