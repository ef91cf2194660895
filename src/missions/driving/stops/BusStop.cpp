/*
 * Holds steps for a bus stop: finding the session, triggering doors and completing the objective.
 * `Complete` uses `LM` and `gm`, so both must be set before it runs.
 */
#include "missions/driving/stops/BusStop.h"

#include "core/session/GameManager.h"
#include "core/session/HUD_PopupManager.h"
#include "core/session/LevelManager.h"
#include "core/session/VehicleHold.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

void BusStop::FindSession() {
  LM = engine().active_scene()->find_component_with_tag<LevelManager>("LevelManager");
}

void BusStop::SetDoorTrigger(std::span<const engine::Ref<engine::Animator>* const> doors,
                             const std::string& trigger) {
  // The span holds pointers to the references, so each door is resolved at the time of the call.
  for (const engine::Ref<engine::Animator>* door : doors) (*door)->set_trigger(trigger);
}

HUD_PopupManager& BusStop::StopHud() const {
  auto* hud = gm->object().get_component<HUD_PopupManager>();
  if (!hud) throw engine::MissingReference("no HUD_PopupManager beside the stop's GameManager");
  return *hud;
}

// Frees the buses, turns off their door cameras and brings the vehicle controls back before
// reporting `ObjectiveName` to the session.
void BusStop::Complete() {
  ForEachBus([](engine::SceneObject& bus) { vehicle_hold::SetDrag(bus, vehicle_hold::kFreeDrag); });
  ForEachBus([](engine::SceneObject& bus) {
    bus.for_each_child_named(kDoorCamera,
                             [](engine::SceneObject& camera) { camera.set_active(false); });
  });
  StopHud().VehicleCanvas->set_enabled(true);
  HUD_PopupManager::Instance->VehicleCanvas->set_enabled(true);
  LM->TaskCompleted(ObjectiveName);
}
