#pragma once

#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Applies the stored settings when a gameplay scene starts: the ambient sound, the screen
// overlay, the view distance, then at the end of that first frame the bloom and the fog.
class SettingsLoader : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> AmbiantSound;
  engine::Ref<engine::SceneObject> overlay;
  engine::Ref<engine::Camera> mainCamera;  // the engine's main camera when unset
  engine::Ref<engine::SceneObject> fogParticle;

  void start();

 private:
  engine::Sequence Apply();
};
