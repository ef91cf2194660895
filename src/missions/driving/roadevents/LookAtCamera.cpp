#include "missions/driving/roadevents/LookAtCamera.h"

#include "platform/scene/SceneObject.h"

// An unset camera is the main one as the scene starts; a later main camera is not followed.
void LookAtCamera::start() {
  if (!lookAtCamera) lookAtCamera = engine::Camera::main();
  if (lookOnlyOnAwake) LookCam();
}

void LookAtCamera::update() {
  if (!lookOnlyOnAwake) LookCam();
}

void LookAtCamera::LookCam() {
  object().transform().look_at(lookAtCamera->object().transform().position());
}

template <>
const engine::Registered engine::Registration<LookAtCamera>::registered =
    engine::register_component<LookAtCamera>("LookAtCamera")
        .field("lookAtCamera", &LookAtCamera::lookAtCamera)
        .field("lookOnlyOnAwake", &LookAtCamera::lookOnlyOnAwake);
