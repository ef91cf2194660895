#include "missions/driving/stops/BusStop.h"

#include <cstddef>
#include <string>

#include "core/session/GameManager.h"
#include "core/session/HUD_PopupManager.h"
#include "core/session/LevelManager.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace {

constexpr std::size_t kBuses = 6;

std::string MissingEntries(std::size_t size) {
  if (size + 1 == kBuses) return "no entry " + std::to_string(size);
  return "no entries " + std::to_string(size) + " to " + std::to_string(kBuses - 1);
}

}  // namespace

void BusStop::FindSession() {
  LM = engine().active_scene()->find_component_with_tag<LevelManager>("LevelManager");
}

std::vector<engine::Ref<engine::SceneObject>> BusStop::Buses() {
  const auto& list = LevelManager::instance->Player;
  if (list.size() < kBuses && !short_list_logged) {
    short_list_logged = true;
    engine().log().warning(type().name + " on " + object().path() + ": the vehicle list has " +
                           MissingEntries(list.size()) + "; they are skipped");
  }
  std::vector<engine::Ref<engine::SceneObject>> buses;
  for (std::size_t i = 0; i < kBuses && i < list.size(); ++i) {
    if (list[i]) buses.push_back(list[i]);
  }
  return buses;
}

std::vector<engine::SceneObject*> BusStop::DoorCameras(const engine::SceneObject& bus) {
  std::vector<engine::SceneObject*> cameras;
  for (std::size_t i = 0; i < bus.child_count(); ++i) {
    engine::SceneObject& child = bus.child(i);
    if (child.name() == "doorcam") cameras.push_back(&child);
  }
  return cameras;
}

void BusStop::SetDrag(engine::SceneObject& bus, float drag) {
  auto* body = bus.get_component<engine::RigidBody>();
  if (!body) throw engine::MissingReference("no rigid body on " + bus.path());
  body->drag = drag;
}

void BusStop::SetDoorTrigger(std::span<const engine::Ref<engine::Animator>* const> doors,
                             const std::string& trigger) {
  for (const engine::Ref<engine::Animator>* door : doors) (*door)->set_trigger(trigger);
}

HUD_PopupManager& BusStop::StopHud() const {
  auto* hud = gm->object().get_component<HUD_PopupManager>();
  if (!hud) throw engine::MissingReference("no HUD_PopupManager beside the stop's GameManager");
  return *hud;
}

void BusStop::Complete() {
  const auto buses = Buses();
  for (const auto& bus : buses) SetDrag(*bus, 0);
  for (const auto& bus : buses) {
    for (engine::SceneObject* camera : DoorCameras(*bus)) camera->set_active(false);
  }
  StopHud().VehicleCanvas->set_enabled(true);
  HUD_PopupManager::Instance->VehicleCanvas->set_enabled(true);
  LM->TaskCompleted(ObjectiveName);
}
