#pragma once

#include <span>
#include <string>
#include <vector>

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
  // The drag that holds a bus at a stop; 0 releases it.
  static constexpr float kHoldDrag = 10;

  // Takes the session on the object tagged "LevelManager".
  void FindSession();
  // The buses of entries 0 to 5 of the session's vehicle list whose objects exist, in index
  // order. A list shorter than six is written to the developer log once per stop; its missing
  // entries are skipped.
  std::vector<engine::Ref<engine::SceneObject>> Buses();
  // Direct children named "doorcam", inactive ones included.
  static std::vector<engine::SceneObject*> DoorCameras(const engine::SceneObject& bus);
  static void SetDrag(engine::SceneObject& bus, float drag);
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
