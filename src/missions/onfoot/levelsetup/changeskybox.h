#pragma once

#include <memory>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

// Gives the scene its level's sky when it starts.
class changeskybox : public engine::Component {
 public:
  std::shared_ptr<engine::Material> secondskybox;

  void start();
};
