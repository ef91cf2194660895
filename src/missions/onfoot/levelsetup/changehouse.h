#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Shows the house of the stored level's screen (levels 1-4 the first of `houses`, 5-8 the
// second, 9-12 the third) and hides the other two; any other level number leaves them as placed.
class changehouse : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> houses;

  void start();
};
