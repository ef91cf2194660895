#pragma once

#include "platform/scene/Component.h"

class GameManager;

// Starts the walking characters of its object when the player dismisses the level description.
class startNavmesh : public engine::Component {
 public:
  void start();
  // Enables the object's NM_Patrol and NM_MoveToDes, each if present.
  void startNM();

 private:
  friend struct engine::Registration<startNavmesh>;

  engine::Ref<GameManager> GM;
};
