/*
 * Settles one control mode for all vehicles: a stored choice wins, otherwise the mode is read from
 * the active scene. Both set_mode and scene_started push the choice through apply, which
 * dereferences it and so needs it set beforehand.
 */
#include "platform/motion/MobileControls.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace engine {

MobileControls::MobileControls(Engine& engine) : engine_(&engine) {}

MobileControlMode MobileControls::mode() const {
  if (chosen_) return *chosen_;
  const Scene* scene = engine_->active_scene();
  const auto* vehicle = scene ? scene->find_component<VehicleController>(true) : nullptr;
  return vehicle ? vehicle->control_mode : MobileControlMode::Buttons;
}

void MobileControls::set_mode(MobileControlMode mode) {
  chosen_ = mode;
  // With no active scene the choice is only stored, and scene_started applies it later.
  if (const Scene* scene = engine_->active_scene()) apply(*scene);
}

void MobileControls::scene_started(Scene& scene) {
  if (chosen_) apply(scene);
}

void MobileControls::apply(const Scene& scene) const {
  scene.for_each_object([this](SceneObject& object) {
    for (VehicleController* vehicle : object.get_components<VehicleController>()) {
      vehicle->control_mode = *chosen_;
    }
  });
}

}  // namespace engine
