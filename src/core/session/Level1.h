#pragma once

#include "platform/scene/Component.h"

class GameManager;
class HUD_PopupManager;
class levelmanager;

// Looks up the session components on the object tagged "GameManager" when its scene starts.
class Level1 : public engine::Component {
 public:
  void start();

 private:
  engine::Ref<GameManager> gameManager;
  engine::Ref<levelmanager> levelManager;
  engine::Ref<HUD_PopupManager> hudPopupManager;
};
