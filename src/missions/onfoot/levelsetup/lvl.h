#pragma once

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Shows the content of one level in the scene that all mission levels share. Each level's
// objects sit under their own inactive root in `lvls`; level n (1-based) is the stored level
// number, or `key` when `UseMyKey` is set. It starts before every other component of the
// scene, so the shown level's session and checkpoints come to life in the same frame and
// find each other.
class lvl : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> lvls;
  bool UseMyKey = false;
  std::int32_t key = 0;

  void start();
};
