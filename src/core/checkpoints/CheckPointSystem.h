#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Value.h"
#include "platform/time/Sequence.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class HUD_PopupManager;
class LevelManager;

// What a checkpoint does once it is reached.
enum class CheckPoint : std::int32_t {
  Simple = 0,
  ObjectiveTask = 1,
  Cutscene = 2,
  Dialogue = 3,
  SetActive = 4,
  animation = 5,
  fader = 6,
  waiting = 7,
};

enum class ObjectiveTaskType : std::int32_t {
  None = 0,
  PickORPlace = 1,
  OnlyAnimation = 2,
  CallAFunction = 3,
};

// Which trigger-volume notification reaches a checkpoint.
enum class TriggerType : std::int32_t { Enter = 0, Stay = 1, Exit = 2 };

// Who may reach a checkpoint: the player on foot ("Player") or the player's vehicle
// ("PlayerVehicle").
enum class Trigger : std::int32_t { Player = 0, Vehicle = 1 };

// One object a `SetActive` checkpoint switches, and the active state it gets.
struct SetActiveObjects {
  using engine_record = void;
  engine::Ref<engine::SceneObject> object;
  bool state = false;
};

// One checkpoint of a mission chain: a trigger volume whose scene object is one child of the
// chain's parent, in play order, with only the first child shown. Reached by the right body,
// it acts at once or offers the HUD's action button; when its action is over it shows the
// next child and destroys itself. The last checkpoint of a chain stays and can act again.
class CheckPointSystem : public engine::Component {
 public:
  struct Dilouges {
    using engine_record = void;
    std::string dialoguestrng;
    float dialoguetime = 0;
    engine::Ref<engine::SceneObject> Speaker;
  };

  // The checkpoint that started last.
  static engine::Shared<CheckPointSystem> instance;

  // General.
  Trigger trigger = Trigger::Player;
  TriggerType triggerType = TriggerType::Enter;
  CheckPoint checkPointType = CheckPoint::Simple;
  bool AutoAction = false;
  // Objective task.
  std::string ObjectiveName;
  ObjectiveTaskType objectiveTaskType = ObjectiveTaskType::None;
  bool PostionToCheckpoint = false;
  bool RotationToCheckpoint = false;
  engine::Ref<engine::SceneObject> BeforeActionObject;
  engine::Ref<engine::SceneObject> AfterActionObject;
  float ActionDelay = 0;
  std::shared_ptr<engine::Template> ActionParticle;
  std::string ActionAnimationName;
  float ObjectiveCompletionDelay = 0;
  engine::Ref<engine::Component> MapMarker;  // held only
  // Cutscene.
  engine::Ref<engine::SceneObject> ingamecutscene;
  int waittime = 0;
  // Dialogue.
  bool usetimer = false;
  engine::Ref<engine::SceneObject> dialougeposimage;
  engine::Ref<engine::SceneObject> Tasskbarr;
  engine::Ref<engine::Text> diolugeopos;
  bool isskipsilougue = false;
  std::vector<Dilouges> dilogues;
  // Set active.
  std::vector<SetActiveObjects> Objects;
  // Function (held only).
  std::string funcionname;
  std::vector<engine::Ref<engine::SceneObject>> objects;
  // Animation.
  int layerno = 0;
  std::string animationname;
  int timebeforeanim = 0;
  int timeafteranim = 0;
  bool val = false;
  std::string paraname;
  // Waiting.
  float waittimeval = 0;

  void start();
  void on_destroy();
  void on_trigger_enter(engine::Collider& other);
  void on_trigger_stay(engine::Collider& other);
  void on_trigger_exit(engine::Collider& other);

  void Triggered();
  void PerformAction();
  void ActivateNextCheckPoint();
  void OnSetActiveObjects();
  void TaskOK();
  void function1();

 private:
  friend struct engine::Registration<CheckPointSystem>;

  // Records an accepted body in `otherTrigger`; shows the wrong-body message for the other
  // player body.
  bool CheckTriggerType(engine::Collider& other);
  HUD_PopupManager& Hud() const;
  // The body that reached the checkpoint, as placed now.
  engine::Transform& Body() const;
  // "rotated" with the body's and the checkpoint's rotations.
  void LogRotated();
  void TurnBodyToCheckpoint();
  void ArmActionButton();
  void DisarmActionButton();
  void UnbindActionButton();

  engine::Sequence PlacePlayer();
  engine::Sequence ObjectiveCompletion();
  engine::Sequence playcutscene();
  engine::Sequence startdialogue();
  engine::Sequence onanimplay();
  engine::Sequence fade();
  engine::Sequence wait();

  engine::Ref<engine::Button> ActionTriggerButton;
  engine::Ref<LevelManager> LM;
  engine::Ref<engine::Animator> PlayerAnimator;
  engine::Ref<engine::Collider> otherTrigger;
  // The checkpoint whose action the button runs now, if any, and its listener there.
  static engine::Ref<CheckPointSystem> actionButtonOwner;
  engine::Event::ListenerId actionBinding = 0;
};
