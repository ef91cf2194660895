#pragma once

#include <memory>
#include <vector>

#include "platform/media/Renderer.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

// Draws `targetRenderer` with one of `materials`, drawn at random when the scene starts and on
// each ChangeMaterial.
class RandomMaterial : public engine::Component {
 public:
  engine::Ref<engine::Renderer> targetRenderer;
  std::vector<std::shared_ptr<engine::Material>> materials;

  void start();
  void ChangeMaterial();
};
