/*
 * Shows one camera object of a list at a time and points the collected lens flares at it. start
 * gathers the flares and puts the main camera in slot 0, so NextCamera must run after it.
 */
#include "core/course/CameraSwitch.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

void CameraSwitch::start() {
  flares.clear();
  for (engine::SceneObject* o : engine().active_scene()->find_all_with_tag("Flare")) {
    if (auto* flare = o->get_component<engine::LensFlare>()) flares.emplace_back(flare);
  }
  if (cameras.empty()) {
    engine().log().warning("CameraSwitch: no cameras to switch between");
    return;
  }
  // This overwrites whatever the list held in its first slot; the list is not lengthened.
  cameras[0] = mainCamera;
}

void CameraSwitch::NextCamera() {
  if (cameras.empty()) {
    engine().log().warning("CameraSwitch: no cameras to switch between");
    return;
  }
  const int last = static_cast<int>(cameras.size()) - 1;
  // Three cameras give 0, 1, 2 and then 0 again; an index outside the list also restarts at 0.
  currentCamera = currentCamera >= last || currentCamera < 0 ? 0 : currentCamera + 1;
  // Switching all of them off first leaves just the chosen one active, whichever was shown before.
  for (const auto& camera : cameras) camera->set_active(false);
  engine::SceneObject& shown = *cameras[static_cast<std::size_t>(currentCamera)];
  shown.set_active(true);
  for (const auto& flare : flares) flare->cam = &shown;
}

template <>
const engine::Registered engine::Registration<CameraSwitch>::registered =
    engine::register_component<CameraSwitch>("CameraSwitch")
        .field("mainCamera", &CameraSwitch::mainCamera)
        .field("cameras", &CameraSwitch::cameras)
        .field("currentCamera", &CameraSwitch::currentCamera, engine::Private)
        .field("flares", &CameraSwitch::flares, engine::Private)
        .method("NextCamera", &CameraSwitch::NextCamera);
