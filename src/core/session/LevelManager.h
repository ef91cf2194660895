#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"

class AudioManager;
class CutSceneManager;
class DialogueManager;
class GameManager;
class HUD_PopupManager;
class ObjectiveManager;

enum class PlayerState : std::int32_t { onFoot = 0, onRide = 1 };

// Timer texts: the running count-down (" 02 : 05") and the one written once at scene start
// ("2 : 5"). Minutes wrap at 60, as the level shows them.
std::string RunningTimerText(float seconds_left);
std::string ResetTimerText(float seconds_left);

// Runs one level as a session: the selected vehicle, the start placement, the objective list
// with its count-down, the level-start cutscene and the typed description.
class LevelManager : public engine::Component {
 public:
  // Both name the session whose scene started last.
  static engine::Shared<LevelManager> instance;
  static engine::Shared<LevelManager> Instance;

  std::string LevelName;
  std::string LevelDescription;
  int LDTime = 0;
  engine::Ref<GameManager> gameManager;
  engine::Ref<ObjectiveManager> objectiveManager;
  engine::Ref<HUD_PopupManager> hudPopupManager;
  engine::Ref<CutSceneManager> cutsceneManager;  // held only
  engine::Ref<DialogueManager> dialogueManager;  // held only
  engine::Ref<::AudioManager> AudioManager;
  std::vector<engine::Ref<engine::SceneObject>> Player;
  engine::Ref<engine::SceneObject> Playervehicle;
  bool MovePlayerToTransform = false;
  engine::PlacementRef PlayerInitialPosition;
  bool MoveVehicleToTransform = false;
  engine::PlacementRef VehicleInitialPosition;
  engine::Ref<engine::Animator> PlayerAnimator;
  engine::Ref<engine::SceneObject> PlayerCamera;
  engine::Ref<engine::SceneObject> VehiclesCamera;
  engine::Ref<engine::SceneObject> EventCamera;
  engine::Ref<engine::SceneObject> LevelStartCutsceneCamera;
  std::vector<engine::Ref<engine::SceneObject>> MotionCapturingCamera;
  float LevelStartCutSceneTime = 0;
  bool UseLevelStartCutscene = false;
  bool UseTimer = false;
  bool isTimeTrial = true;
  int ObjectiveCount = 0;
  int CurrentObjectiveCount = -1;
  int ObjectiveCompleted = 0;
  float ObjectiveTimer = 0;
  std::string ObjectiveName;

  void start();
  void update();

  void TaskCompleted(std::string TaskName);
  void Failed();
  // Ends the session where it stands, for a component that shows the level's outcome itself:
  // from then on neither the timer nor a report of an objective or of a failure ends the
  // level again.
  void EndSession();
  // The same for the scene's level, if it has one: for components that report their outcome
  // straight to the game manager.
  static void EndCurrentSession();
  void GetObjective();
  void SetObjectiveList();
  void SetPlayerStartState();
  void ResetTimer();
  void EndCutscene();
  void ResumeCheckPoint();
  void SetPlayerState(PlayerState ps);
  PlayerState getPlayerState();
  int getLevelNumber();

 private:
  friend struct engine::Registration<LevelManager>;

  void TaskFailed(int FailedTaskNumber);
  engine::Sequence StartCutscene(float time);
  engine::Sequence StartLevel();
  engine::Sequence ShowText();

  int LevelNumber = 0;
  PlayerState PlayerStartState = PlayerState::onFoot;
  PlayerState PlayerCurrentState = PlayerState::onFoot;
  int minute = 0;
  int Seconds = 0;
  std::vector<std::string> AllDescriptions;
  std::vector<std::string> des;
  engine::SequenceHandle crtn;
  std::string currentText;
  bool sessionEnded = false;
};
