/*
 * Runs a level from scene start to its win or loss. start shows the chosen vehicle, loads the
 * objectives from objectiveManager, sets the start placement and launches the intro, a chain of
 * sequences from the optional StartCutscene through EndCutscene to StartLevel and ShowText. While
 * UseTimer is on, update counts ObjectiveTimer down; TaskCompleted and Failed take reports from
 * other components, and the outcome goes to gameManager. CurrentObjectiveCount is the index
 * GetObjective reads next and ObjectiveCompleted the number done, so while objectives remain the
 * first runs one ahead of the second.
 */
#include "core/session/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/session/AudioManager.h"
#include "core/session/CutSceneManager.h"
#include "core/session/DialogueManager.h"
#include "core/session/GameManager.h"
#include "core/session/HUD_PopupManager.h"
#include "core/session/ObjectiveManager.h"
#include "core/triggers/LevelStartCutscene.h"
#include "economy/vehicles/VehicleSelect.h"
#include "platform/media/Camera.h"
#include "platform/motion/WaypointNavigation.h"
#include "platform/scene/Engine.h"
#include "progression/PrefKeys.h"
#include "progression/levelmanager.h"

engine::Shared<LevelManager> LevelManager::instance;
engine::Shared<LevelManager> LevelManager::Instance;

namespace {

// The highest vehicle number a level can show.
constexpr int kLastVehicleNumber = 8;

// (integer part of `value`) modulo 60, truncated toward zero; computed in double so that no
// time, however large, overflows an int.
int WholeModulo60(double value) {
  // Converting a NaN or an infinity to int is undefined, so both read as 0.
  if (!std::isfinite(value)) return 0;
  // 125.7 is cut to 125 and leaves 5; -3.5 is cut to -3 and stays -3, since fmod keeps the sign of
  // its first argument.
  return static_cast<int>(std::fmod(std::trunc(value), 60.0));
}

// 3725 seconds are 62.08 minutes, cut to 62 and wrapped to 2; TimerSeconds gives 5 for the same
// time.
int TimerMinutes(float seconds_left) {
  return WholeModulo60(static_cast<double>(seconds_left) / 60);
}
int TimerSeconds(float seconds_left) { return WholeModulo60(seconds_left); }

// The vehicle number chosen on the vehicle screen. A level started without the garage having
// been opened in this run has no vehicle screen instance; the stored selection stands in.
int SelectedVehicle() {
  if (VehicleSelect::instance.has_value()) return VehicleSelect::instance->ID;
  return pref::get(pref::kTruckID);
}

// Length in bytes of the UTF-8 character that starts at `at`, so that typing never shows half
// a character.
std::size_t CharacterLength(const std::string& text, std::size_t at) {
  // Continuation bytes have the form 10xxxxxx, which the mask 0xC0 picks out. For the bytes C3 A9
  // the count is 2, for a plain ASCII letter 1. `at` must lie inside the text, which ShowText
  // checks before it calls.
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

// Position and rotation of `placement`, the pair every start placement takes.
void PlaceAt(engine::SceneObject& object, const engine::PlacementRef& placement) {
  object.transform().set_position_and_rotation(placement->position(), placement->rotation());
}

}  // namespace

// Seconds below 10 get a leading zero, so 65.9 gives " 01 : 05". The last frame usually overshoots
// by a fraction of a second; -0.01 is cut to zero and still reads " 00 : 00".
std::string RunningTimerText(float seconds_left) {
  const int seconds = TimerSeconds(seconds_left);
  return " 0" + std::to_string(TimerMinutes(seconds_left)) + (seconds < 10 ? " : 0" : " : ") +
         std::to_string(seconds);
}

std::string ResetTimerText(float seconds_left) {
  return std::to_string(TimerMinutes(seconds_left)) + " : " +
         std::to_string(TimerSeconds(seconds_left));
}

void LevelManager::start() {
  instance = this;
  Instance = this;

  // A selection the level cannot show (beyond vehicle 8 or past the list, as a store from a
  // build with more vehicles may hold) shows none of them rather than ending the start.
  const int selected = SelectedVehicle();
  // The limit is inclusive, so vehicle 8 needs a ninth entry in Player. With five entries, a
  // selection of 5 is refused by the size test although it is below the limit.
  if (selected >= 0 && selected <= kLastVehicleNumber &&
      static_cast<std::size_t>(selected) < Player.size()) {
    Player[selected]->set_active(true);
  } else {
    engine().log().warning("No vehicle " + std::to_string(selected) + " to show");
  }

  LevelName = engine().active_scene_name();
  LevelNumber = levelmanager::GetLevel();
  gameManager->levelManager = this;

  // The header's initial value is -1, while GetObjective uses this count as an index before
  // raising it, so it has to be 0 before the first call.
  CurrentObjectiveCount = 0;
  ObjectiveCompleted = 0;
  // Must precede SetObjectiveList, which sizes and fills the descriptions by this count.
  ObjectiveCount = objectiveManager->getObjectivesCount();

  SetObjectiveList();
  SetPlayerStartState();
  GetObjective();

  // Only the cutscene's handle is kept, because it is the one sequence EndCutscene has to be able
  // to stop. Without a cutscene StartLevel begins directly.
  if (UseLevelStartCutscene) {
    crtn = start_sequence(StartCutscene(LevelStartCutSceneTime));
  } else {
    start_sequence(StartLevel());
  }
  // Needs the time that GetObjective has just loaded; called before it, the HUD would show the
  // previous value of ObjectiveTimer.
  ResetTimer();
}

void LevelManager::update() {
  // The count-down stands still while PlayerAnimator is set and goes on from the same value once
  // it is cleared.
  if (sessionEnded || PlayerAnimator || !UseTimer) return;
  ObjectiveTimer -= static_cast<float>(engine().time().delta_time());
  minute = TimerMinutes(ObjectiveTimer);
  Seconds = TimerSeconds(ObjectiveTimer);
  hudPopupManager->TimeText->set_text(RunningTimerText(ObjectiveTimer));
  // An objective whose time came back as 0 from getObjectiveTime ends here on its first counted
  // frame.
  if (ObjectiveTimer <= 0) {
    // Cleared before the failure is reported, so the next frame returns at the top instead of
    // failing the level again.
    UseTimer = false;
    TaskFailed(ObjectiveCompleted);
  }
}

// Once the last objective is done its name stays current, so a report repeated every frame
// (a shop stand's) would complete it again: the session takes no report after the last.
void LevelManager::TaskCompleted(std::string TaskName) {
  // Reports count only in list order: a name other than the current one is dropped. As the name is
  // the only key, two neighbouring objectives with the same name would both be completed by a
  // report that repeats. With an empty list 0 >= 0 holds and no report is taken.
  if (sessionEnded || TaskName != ObjectiveName || ObjectiveCompleted >= ObjectiveCount) return;
  ++ObjectiveCompleted;
  // With three objectives, the first two reports load the records at index 1 and 2, and the third
  // makes the count 3 and wins. The timer is stopped first, so it can't turn the win into a
  // failure.
  if (ObjectiveCompleted == ObjectiveCount) {
    UseTimer = false;
    EventCamera->set_active(true);
    gameManager->onSuccess();
    AudioManager->PlaySound(AudioManager->Win);
  } else {
    GetObjective();
    engine::Dropdown& list = *hudPopupManager->ObjectiveList;
    // Keeps the HUD's list in step with the objective that GetObjective has just loaded.
    list.set_value(list.value() + 1);
    AudioManager->PlaySound(AudioManager->TaskSound);
  }
}

void LevelManager::Failed() {
  if (sessionEnded) return;
  // Stops the count-down, which could otherwise run out and report a second failure.
  UseTimer = false;
  TaskFailed(ObjectiveCompleted);
  AudioManager->PlaySound(AudioManager->Lose);
}

// update, TaskCompleted and Failed all test sessionEnded first, and no method of this class clears
// it again.
void LevelManager::EndSession() {
  sessionEnded = true;
  UseTimer = false;
}

void LevelManager::EndCurrentSession() {
  if (Instance.alive()) Instance->EndSession();
}

// Sets the index back to the objective that was being played. With two done, GetObjective has run
// three times and the count is 3; it becomes 2, the zero-based index of the third objective, so
// another GetObjective would load that one again.
void LevelManager::TaskFailed(int FailedTaskNumber) {
  CurrentObjectiveCount = FailedTaskNumber;
  gameManager->onFail();
}

// Name and time are read at the same index before it moves on. Outside the list objectiveManager
// answers with an empty name and a time of 0, which is what a level without objectives starts
// with.
void LevelManager::GetObjective() {
  ObjectiveName = objectiveManager->getObjectiveName(CurrentObjectiveCount);
  ObjectiveTimer = objectiveManager->getObjectiveTime(CurrentObjectiveCount);
  ++CurrentObjectiveCount;
}

void LevelManager::SetObjectiveList() {
  // The lower bound of 0 matters because a negative count cast to size_t would ask for an enormous
  // vector. AllDescriptions is rebuilt by each call, whereas des is appended to and is what the
  // HUD receives.
  AllDescriptions.assign(static_cast<std::size_t>(std::max(ObjectiveCount, 0)), std::string());
  for (int i = 0; i < ObjectiveCount; ++i) {
    AllDescriptions[i] = objectiveManager->getObjectiveDescription(i);
    des.push_back(AllDescriptions[i]);
  }
  hudPopupManager->setObjectiveList(des, 0);
}

// A stored start state other than the two named ones places nothing.
void LevelManager::SetPlayerStartState() {
  switch (PlayerStartState) {
    case PlayerState::onFoot: {
      if (MovePlayerToTransform) {
        // Moves every entry, not just the one start has shown, so whichever vehicle is selected
        // stands at the start position.
        for (const auto& entry : Player) PlaceAt(*entry, PlayerInitialPosition);
      }
      if (MoveVehicleToTransform) PlaceAt(*Playervehicle, VehicleInitialPosition);
      PlayerCurrentState = PlayerStartState;
      auto* navigation = hudPopupManager->Minimap->get_component<engine::WaypointNavigation>();
      // The exception leaves start as well, before the first objective is loaded and before any
      // sequence begins.
      if (!navigation) throw engine::MissingReference("no WaypointNavigation on the HUD's Minimap");
      navigation->player_camera = PlayerCamera->get_component_in_children<engine::Camera>();
      // The minimap follows the camera object rather than an entry of Player, so it needs no
      // knowledge of which vehicle was selected.
      navigation->player = engine::PlacementRef(PlayerCamera);
      break;
    }
    case PlayerState::onRide:
      // On a ride the player's start position is applied to the vehicle; MoveVehicleToTransform
      // and VehicleInitialPosition are not consulted in this state.
      if (MovePlayerToTransform) PlaceAt(*Playervehicle, PlayerInitialPosition);
      break;
  }
}

// Writes the time of the loaded objective without counting it down. Once the timer runs, update
// replaces this unpadded text with the padded one.
void LevelManager::ResetTimer() {
  minute = TimerMinutes(ObjectiveTimer);
  Seconds = TimerSeconds(ObjectiveTimer);
  hudPopupManager->TimeText->set_text(ResetTimerText(ObjectiveTimer));
}

// Also shows `PlayerCamera` again: a skipped cutscene never reaches the natural end that
// would, and the level must not be left without a camera.
void LevelManager::EndCutscene() {
  AudioManager->PlaySound(AudioManager->Click);
  // Reached from the skip button and from the end of StartCutscene. On a skip, the stop keeps the
  // waiting sequence from arriving here later and starting StartLevel a second time. At the
  // natural end this call is the sequence's last statement, so nothing of it is left to run.
  crtn.stop();
  LevelStartCutsceneCamera->set_active(false);
  PlayerCamera->set_active(true);
  // A skip has not covered the screen yet, so it is done here for both ways in; StartLevel
  // uncovers it after one second.
  hudPopupManager->fader->cover(1);
  start_sequence(StartLevel());
  // Hidden so that a second press cannot run the ending again during the level.
  hudPopupManager->CutSceneSkip->object().set_active(false);
}

void LevelManager::ResumeCheckPoint() {}

// Only records the state; it moves no object and leaves PlayerStartState as it is.
void LevelManager::SetPlayerState(PlayerState ps) { PlayerCurrentState = ps; }

PlayerState LevelManager::getPlayerState() { return PlayerCurrentState; }

int LevelManager::getLevelNumber() { return LevelNumber; }

engine::Sequence LevelManager::StartCutscene(float time) {
  // Checked before the HUD or a camera is touched, so a missing component leaves both as they
  // were.
  auto* cutscene = LevelStartCutsceneCamera->get_component<LevelStartCutscene>();
  if (!cutscene) throw engine::MissingReference("no LevelStartCutscene on the cutscene camera");
  if (cutscene->IsSkipAble) {
    engine::Button& skip = *hudPopupManager->CutSceneSkip;
    skip.object().set_active(true);
    skip.on_click.add_listener([self = engine::Ref<LevelManager>(this)] { self->EndCutscene(); });
  }
  engine().log().info("inCutscene");
  hudPopupManager->onHideHUD();
  // Stays hidden until StartLevel shows it again after the description.
  hudPopupManager->StartOKButton->object().set_active(false);
  LevelStartCutsceneCamera->set_active(true);
  PlayerCamera->set_active(false);
  co_await engine::wait_seconds(time);

  // Covers the screen half a second before the cameras change. With a time of 6, the change comes
  // at about 6.5 seconds and StartLevel uncovers at about 7.5.
  hudPopupManager->fader->cover(1);
  co_await engine::wait_seconds(0.5);

  PlayerCamera->set_active(true);
  EndCutscene();
}

engine::Sequence LevelManager::StartLevel() {
  co_await engine::wait_seconds(1);

  hudPopupManager->fader->uncover(1);
  co_await engine::wait_seconds(0.01);

  // Runs alongside this sequence and is not waited for. A description of 40 single-byte characters
  // is complete 1.5 + 40 * 0.05 = 3.5 seconds from here at the earliest, so a shorter LDTime hides
  // the text before it is fully typed.
  start_sequence(ShowText());
  hudPopupManager->LD->set_active(true);
  hudPopupManager->LevelDescptionT->object().set_active(true);
  hudPopupManager->PopCanvas->set_enabled(true);
  co_await engine::wait_seconds(LDTime);

  // The button appears only after the description has had its LDTime seconds; with an LDTime of 5
  // that is about 6 seconds into this sequence.
  hudPopupManager->StartOKButton->object().set_active(true);
  hudPopupManager->LD->set_active(false);
  hudPopupManager->LevelDescptionT->object().set_active(false);
}

engine::Sequence LevelManager::ShowText() {
  co_await engine::wait_seconds(1.5);
  std::size_t shown = 0;
  while (true) {
    currentText = LevelDescription.substr(0, shown);
    hudPopupManager->LevelDescptionT->set_text(currentText);
    co_await engine::wait_seconds(0.05);
    // Tested after the text is set, so the full description is shown before the loop ends. An
    // empty one is written once and ends here, before CharacterLength could be asked for a
    // position past the end.
    if (shown >= LevelDescription.size()) break;
    shown += CharacterLength(LevelDescription, shown);
  }
}

// Private members can be named here because the header declares this specialisation a friend.
template <>
const engine::Registered engine::Registration<LevelManager>::registered =
    engine::register_component<LevelManager>("LevelManager")
        .field("LevelName", &LevelManager::LevelName)
        .field("LevelNumber", &LevelManager::LevelNumber, engine::Private)
        .field("LevelDescription", &LevelManager::LevelDescription)
        .field("LDTime", &LevelManager::LDTime)
        .field("gameManager", &LevelManager::gameManager)
        .field("objectiveManager", &LevelManager::objectiveManager)
        .field("hudPopupManager", &LevelManager::hudPopupManager)
        .field("cutsceneManager", &LevelManager::cutsceneManager)
        .field("dialogueManager", &LevelManager::dialogueManager)
        .field("AudioManager", &LevelManager::AudioManager)
        .field("Player", &LevelManager::Player)
        .field("Playervehicle", &LevelManager::Playervehicle)
        // Set by the designer although private to the class, so files may set it.
        .field("PlayerStartState", &LevelManager::PlayerStartState)
        .field("PlayerCurrentState", &LevelManager::PlayerCurrentState, engine::Private)
        .field("MovePlayerToTransform", &LevelManager::MovePlayerToTransform)
        .field("PlayerInitialPosition", &LevelManager::PlayerInitialPosition)
        .field("MoveVehicleToTransform", &LevelManager::MoveVehicleToTransform)
        .field("VehicleInitialPosition", &LevelManager::VehicleInitialPosition)
        .field("PlayerAnimator", &LevelManager::PlayerAnimator, engine::Hidden)
        .field("PlayerCamera", &LevelManager::PlayerCamera)
        .field("VehiclesCamera", &LevelManager::VehiclesCamera)
        .field("EventCamera", &LevelManager::EventCamera)
        .field("LevelStartCutsceneCamera", &LevelManager::LevelStartCutsceneCamera)
        .field("MotionCapturingCamera", &LevelManager::MotionCapturingCamera)
        .field("LevelStartCutSceneTime", &LevelManager::LevelStartCutSceneTime)
        .field("UseLevelStartCutscene", &LevelManager::UseLevelStartCutscene)
        .field("UseTimer", &LevelManager::UseTimer, engine::Hidden)
        .field("isTimeTrial", &LevelManager::isTimeTrial)
        .field("minute", &LevelManager::minute, engine::Private)
        .field("Seconds", &LevelManager::Seconds, engine::Private)
        .field("ObjectiveCount", &LevelManager::ObjectiveCount, engine::Hidden)
        .field("CurrentObjectiveCount", &LevelManager::CurrentObjectiveCount, engine::Hidden)
        .field("ObjectiveCompleted", &LevelManager::ObjectiveCompleted, engine::Hidden)
        .field("ObjectiveTimer", &LevelManager::ObjectiveTimer, engine::Hidden)
        .field("ObjectiveName", &LevelManager::ObjectiveName, engine::Hidden)
        .field("AllDescriptions", &LevelManager::AllDescriptions, engine::Private)
        .field("des", &LevelManager::des, engine::Private)
        .field("currentText", &LevelManager::currentText, engine::Private)
        .field("sessionEnded", &LevelManager::sessionEnded, engine::Private)
        .method("TaskCompleted", &LevelManager::TaskCompleted)
        .method("Failed", &LevelManager::Failed)
        .method("EndSession", &LevelManager::EndSession)
        .method("GetObjective", &LevelManager::GetObjective)
        .method("SetObjectiveList", &LevelManager::SetObjectiveList)
        .method("SetPlayerStartState", &LevelManager::SetPlayerStartState)
        .method("ResetTimer", &LevelManager::ResetTimer)
        .method("EndCutscene", &LevelManager::EndCutscene)
        .method("ResumeCheckPoint", &LevelManager::ResumeCheckPoint)
        .method("SetPlayerState", &LevelManager::SetPlayerState)
        .method("getPlayerState", &LevelManager::getPlayerState)
        .method("getLevelNumber", &LevelManager::getLevelNumber);

// The numbers have to match the values of PlayerState in the header, so change both together.
template <>
const engine::Registered engine::Registration<PlayerState>::registered =
    engine::register_enum<PlayerState>("PlayerState", {{"onFoot", 0}, {"onRide", 1}});
