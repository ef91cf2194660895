#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

// Dresses the level when the scene starts: material i of `chmats` takes texture i of
// `chtexts` as its main texture.
class lvl1scr : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Material>> chmats;
  std::vector<std::shared_ptr<engine::Texture>> chtexts;

  void start();
};
