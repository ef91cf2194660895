#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// How the level-start cutscene camera moves.
enum class CutSceneType : std::int32_t {
  none = 0,
  lerpFwd = 1,
  lerpBwd = 2,
  slerp = 3,
  rotateAround = 4,
  Animated = 5,
};

// Spherical interpolation of two points seen as vectors from the origin: the direction turns by
// the fraction `t` (kept within 0..1) of the angle between them, the length goes linearly. A
// point at the origin has no direction, so the other's is used; opposite directions turn about
// the axis nearest the vertical (the X axis for vertical points).
glm::vec3 SlerpPoints(const glm::vec3& from, const glm::vec3& to, float t);

// The camera mover of the level-start cutscene, on `LevelStartCutsceneCamera` of LevelManager.
// The cutscene's length and end belong to LevelManager; this only moves the camera meanwhile.
class LevelStartCutscene : public engine::Component {
 public:
  CutSceneType cutSceneType = CutSceneType::none;
  engine::PlacementRef Target;
  float Speed = 1;
  float StopDistance = 0;
  bool UsePlayerTarget = false;
  bool UseLookAt = false;  // held only
  bool IsSkipAble = false;
  glm::vec3 offset{0.0f};  // held only

  void start();
  void update();

 private:
  // Moves a fixed fraction of the remaining way each frame, so the camera slows on approach.
  float Fraction(double dt) const;
  bool BeyondStopDistance() const;
};
