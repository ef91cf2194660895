#pragma once

#include <optional>

#include "platform/motion/VehicleController.h"
#include "platform/scene/EngineService.h"

namespace engine {

class Engine;
class Scene;

// The vehicle package's mobile control mode: one setting for every vehicle of the run. Until
// the player chooses a mode, the scene's vehicles keep the `controlMode` their scene file gives
// them, and the setting reads as the mode of the scene's first vehicle controller (inactive ones
// included; Buttons in a scene without one). Once chosen, the choice is the setting for the
// rest of the run: every vehicle controller of the active scene takes it at once, and those of
// each scene that starts later take it when it starts.
class MobileControls : public EngineService {
 public:
  explicit MobileControls(Engine& engine);

  MobileControlMode mode() const;
  void set_mode(MobileControlMode mode);

  void scene_started(Scene& scene) override;

 private:
  void apply(const Scene& scene) const;

  Engine* engine_;
  std::optional<MobileControlMode> chosen_;
};

}  // namespace engine
