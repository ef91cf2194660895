#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The main menu's buttons.
class MainMenu : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> Loading;

  // Shows `Loading` and loads the scene `name`.
  void LoadLevel(const std::string& name);
  void Exit();
};
