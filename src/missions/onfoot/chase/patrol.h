#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Moves its object in the x-y plane toward one spot drawn when the scene starts, at `speed`
// units per second; z is held at 0.
class patrol : public engine::Component {
 public:
  float speed = 0;
  std::vector<engine::PlacementRef> movespots;

  void start();
  void update();

 private:
  friend struct engine::Registration<patrol>;

  int randomspot = 0;
};
