#include "missions/driving/roadevents/truckload.h"

#include "core/session/HUD_PopupManager.h"
#include "core/session/LevelManager.h"
#include "missions/driving/roadevents/RoadTrigger.h"

void truckload::on_trigger_enter(engine::Collider& other) {
  if (!roadevents::IsTagged(other, "crate")) return;
  HUD_PopupManager& hud = *HUD_PopupManager::Instance;
  hud.onHideHUD();
  hud.LevelFailPopup->set_active(true);
  // The panel is the level's outcome: neither the session's timer nor a later report may show
  // another one over it.
  LevelManager::EndCurrentSession();
  hud.PopCanvas->set_enabled(true);
  roadevents::Brake(*car);
}

template <>
const engine::Registered engine::Registration<truckload>::registered =
    engine::register_component<truckload>("truckload").field("car", &truckload::car);
