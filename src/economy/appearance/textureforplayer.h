#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

// A keyboard test of texture choices: T steps through the list, V stores the choice, N reads
// it back. Nothing is drawn with it.
class textureforplayer : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Texture>> textures;
  int currentTexture = 0;
  std::string thisOne;

  void update();
};
