#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Shows the course level chosen on the level select screen: one root per level index, the
// chosen one shown and moved to the scene's roots. The garage and the menus carry the same
// course scene objects for show and leave them alone.
class LevelLoader : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> Levels;

  void start();
};
