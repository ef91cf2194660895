#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Text.h"

// The pause menu of the driving courses. Every way out of it sets the time scale back to 1.
class Pause : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> PauseMenu;
  engine::Ref<engine::Text> ScoreText;

  void SetPause();
  void Resume();
  void Retry();
  void Exit(const std::string& name);
};
