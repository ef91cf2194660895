#include "settings/SmoothFollow.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/media/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Screen.h"
#include "progression/PrefKeys.h"

namespace {

constexpr float kAspect = 16.0f / 9.0f;
constexpr float kMaxTurnRate = 3.0f;
constexpr float kFullTurnRateSpeed = 40.0f / 3.0f;  // units per second
// "Loaded": the scene was reloaded at the stored size (3), or is to be reloaded (anything else).
constexpr int kReloaded = 3;
constexpr int kPlayed = 7;

struct ScreenSize {
  int width;
  int height;
};

// The screen size of a stored resolution; 0 (never chosen) is 720. None for other values.
const ScreenSize* SizeOf(int resolution) {
  static constexpr ScreenSize k506{900, 506};
  static constexpr ScreenSize k720{1280, 720};
  static constexpr ScreenSize k1080{1920, 1080};
  switch (resolution) {
    case 0:
    case 720:
      return &k720;
    case 506:
      return &k506;
    case 1080:
      return &k1080;
    default:
      return nullptr;
  }
}

float Lerp01(float from, float to, float t) {
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// Towards `to` by the fraction `t` of the shorter way round, in degrees.
float LerpAngle(float from, float to, float t) {
  float delta = std::fmod(to - from, 360.0f);
  if (delta < 0) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return from + delta * std::clamp(t, 0.0f, 1.0f);
}

glm::quat Heading(float degrees) {
  return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

engine::Ref<SmoothFollow> SmoothFollow::reloader;

void SmoothFollow::start() { start_sequence(SetUp()); }

// Each entry into the scene loads it twice: the first instance sets the size and reloads, the
// reloaded one finds the mark and plays; the next entry finds it spent and reloads again.
engine::Sequence SmoothFollow::SetUp() {
  co_await engine::end_of_frame();
  if (!target) {
    if (engine::SceneObject* player = engine().active_scene()->find_with_tag("Player")) {
      target = player;
    }
  }
  CarRigidBody = target.object()->get_component<engine::RigidBody>();
  if (const ScreenSize* size = SizeOf(pref::get(pref::kResolution))) {
    engine().service<engine::Screen>().set_resolution(size->width, size->height, true);
  }
  engine::Camera::main()->aspect = kAspect;
  if (reloader && reloader.get() != this) co_return;
  reloader = this;
  if (pref::get(pref::kLoaded) == kReloaded) {
    pref::set(pref::kLoaded, kPlayed);
  } else {
    engine().reload_scene();
    pref::set(pref::kLoaded, kReloaded);
  }
}

void SmoothFollow::late_update() {
  if (!target || !CarRigidBody) return;
  const float dt = static_cast<float>(engine().time().delta_time());
  engine::Transform& camera = object().transform();
  const float targetHeading = target->euler_angles().y;
  const glm::vec3 pivot = target->position() + Heading(targetHeading) * offset;
  const float wantedHeight = pivot.y + height;

  const float speed = glm::length(CarRigidBody->velocity);
  rotationDamping = Lerp01(0.0f, kMaxTurnRate, speed / kFullTurnRateSpeed);

  const float heading = LerpAngle(camera.euler_angles().y, targetHeading, rotationDamping * dt);
  const float currentHeight = Lerp01(camera.position().y, wantedHeight, heightDamping * dt);

  glm::vec3 position = pivot - Heading(heading) * glm::vec3(0.0f, 0.0f, 1.0f) * distance;
  position.y = currentHeight;
  camera.set_position(position);
  camera.look_at(pivot);
}

template <>
const engine::Registered engine::Registration<SmoothFollow>::registered =
    engine::register_component<SmoothFollow>("SmoothFollow")
        .field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("heightDamping", &SmoothFollow::heightDamping)
        .field("rotationDamping", &SmoothFollow::rotationDamping)
        .field("offset", &SmoothFollow::offset)
        .field("CarRigidBody", &SmoothFollow::CarRigidBody, engine::Private);
