#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Start-up utility of a scene: writes the first-run defaults, fixes the screen size and aspect,
// reads the development keys H (erase the store) and E (add coins), and offers small button
// operations. It starts before the other components of its scene, so those read the defaults.
class MainUtility : public engine::Component {
 public:
  int startingScore = 1400;
  int xResolution = 1280;
  int yResolution = 720;

  void start();
  void update();

  void Exit();
  void SetTrue(engine::Ref<engine::SceneObject> target);
  void SetFalse(engine::Ref<engine::SceneObject> target);
  void ToggleObject(engine::Ref<engine::SceneObject> target);
  void LoadLevel(const std::string& name);
  void OpenURL(const std::string& val);

 private:
  void WriteFirstRunDefaults();
};
