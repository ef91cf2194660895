#pragma once

#include <memory>

#include "platform/scene/Assets.h"
#include "platform/scene/EngineService.h"

namespace engine {

class Engine;

// Drawing settings of the active scene. They belong to the scene: a scene change clears them.
class RenderSettings : public EngineService {
 public:
  explicit RenderSettings(Engine& engine);

  const std::shared_ptr<Material>& sky() const { return sky_; }
  void set_sky(std::shared_ptr<Material> sky) { sky_ = std::move(sky); }

  void scene_ending(Scene& scene) override;

 private:
  std::shared_ptr<Material> sky_;
};

}  // namespace engine
