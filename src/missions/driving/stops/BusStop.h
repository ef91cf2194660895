#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/session/VehicleHold.h"
#include "missions/driving/BusList.h"
#include "platform/media/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class GameManager;
class HUD_PopupManager;
class LevelManager;

// What the two bus stops share: the session they report their objective to, the HUD whose
// driving controls they take away, and the six buses of the vehicle list (entries 0 to 5),
// which they hold with a high drag while the doors open and close.
class BusStop : public engine::Component {
 public:
  engine::Ref<GameManager> gm;
  std::string ObjectiveName;
  bool faseron = false;

 protected:
  // Takes the session on the object tagged "LevelManager".
  void FindSession();
  // A bus's door cameras are its direct children of this name, inactive ones included.
  static constexpr std::string_view kDoorCamera = "doorcam";

  // Calls `visit(SceneObject&)` for each of the level's buses (driving::ForEachBus); a short
  // vehicle list is logged once per stop.
  template <class F>
  void ForEachBus(F&& visit) {
    driving::ForEachBus(*this, short_list_logged, visit);
  }
  // One step of the player's vehicle staying in the stop. While the stop is active, each bus is
  // held and, for each of its door cameras, `prepare()` (the stop's own set-up) runs and the
  // camera shows; every door camera found starts the door sequence `chain()`, active or not.
  template <class Prepare, class Chain>
  void HoldAtStop(Prepare&& prepare, Chain&& chain) {
    ForEachBus([&](engine::SceneObject& bus) {
      if (faseron) vehicle_hold::SetDrag(bus, vehicle_hold::kHeldDrag);
      bus.for_each_child_named(kDoorCamera, [&](engine::SceneObject& camera) {
        if (faseron) {
          prepare();
          camera.set_active(true);
        }
        start_sequence(chain());
      });
    });
  }
  // Sets the trigger on each door state machine in turn; a missing one ends the step there.
  static void SetDoorTrigger(std::span<const engine::Ref<engine::Animator>* const> doors,
                             const std::string& trigger);
  // The HUD on `gm`'s object.
  HUD_PopupManager& StopHud() const;
  // Releases the buses, hides their door cameras and gives the driving controls back before
  // the one report: the report of the level's last objective hides the controls for the won
  // screen, which must stand.
  void Complete();

  engine::Ref<LevelManager> LM;

 private:
  bool short_list_logged = false;
};
