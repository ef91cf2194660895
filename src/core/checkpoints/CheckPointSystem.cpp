/*
 * Runs a checkpoint: a matching body enters or leaves its trigger, and the action starts at once
 * or waits for a press of the shared action button. PerformAction picks the action by type.
 * Actions that take time are sequences, and an action that completes hands over to the next object
 * in the chain, which destroys this one. start() must run first, because it fetches the session,
 * animator and button that the rest use. The matching body is kept in otherTrigger for the action
 * to move, and a static reference records which checkpoint holds the button.
 */
#include "core/checkpoints/CheckPointSystem.h"

#include <string>

#include "core/checkpoints/ChainMarker.h"
#include "core/session/HUD_PopupManager.h"
#include "core/session/LevelManager.h"
#include "platform/media/ParticleEffect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScreenFader.h"

engine::Shared<CheckPointSystem> CheckPointSystem::instance;
engine::Ref<CheckPointSystem> CheckPointSystem::actionButtonOwner;

namespace {

// The character's layer that objective animations play on.
constexpr int kObjectiveAnimationLayer = 5;
// Waited after the move and again after the turn, so a Simple checkpoint with both flags set hands
// over about 0.2 seconds after its action starts.
constexpr double kPlacementStep = 0.1;
// Used the same way before an objective's animation, which starts about 0.7 seconds in when both
// flags are set.
constexpr double kObjectivePlacementStep = 0.35;
constexpr float kCrossFadeSeconds = 0.1f;
constexpr float kWrongBodyMessageSeconds = 2;
constexpr float kFadeSeconds = 1;

}  // namespace

void CheckPointSystem::start() {
  // Each checkpoint that starts replaces the one before it here, so this is the latest to start.
  instance = this;
  // Has to come before the next two lines, which read the animator and the button through the
  // session.
  LM = engine().active_scene()->find_component_with_tag<LevelManager>("LevelManager");
  PlayerAnimator = LM->PlayerAnimator;
  ActionTriggerButton = LM->hudPopupManager->ActionButton;
  object().set_tag("CP");
}

// The button outlives the checkpoint; a binding left behind would act for a removed one.
void CheckPointSystem::on_destroy() { UnbindActionButton(); }

void CheckPointSystem::on_trigger_enter(engine::Collider& other) {
  const std::string& name = other.object().name();
  engine().log().info("In Trigger Enter " + name);
  // The type is tested first because CheckTriggerType has side effects: it stores the body or
  // shows a message, which a Stay or Exit checkpoint must not do on entry.
  if (triggerType == TriggerType::Enter && CheckTriggerType(other)) {
    engine().log().info("In Trigger Enter with right player " + name);
    Triggered();
  }
}

void CheckPointSystem::on_trigger_stay(engine::Collider& other) {
  // The result is dropped on purpose of the side effects: a matching body is remembered and a
  // wrong one gets its message, but staying inside does not start the action.
  if (triggerType == TriggerType::Stay) CheckTriggerType(other);
}

void CheckPointSystem::on_trigger_exit(engine::Collider& other) {
  engine().log().info("trig");
  if (triggerType == TriggerType::Exit && CheckTriggerType(other)) {
    engine().log().info("triging");
    Triggered();
  }
  // Walked or driven away from an offered action: the button goes and the controls come back.
  if (triggerType == TriggerType::Enter && CheckTriggerType(other) &&
      ActionTriggerButton->object().active_self()) {
    // PerformAction hides the button before it starts an action, so a body that leaves after the
    // press normally skips this block and does not bring the controls back in the middle of the
    // action.
    DisarmActionButton();
    HUD_PopupManager& own = Hud();
    // The shared HUD manager can be another object than the session's. Both then get their
    // controls back, and the comparison keeps a single manager from being called twice.
    if (HUD_PopupManager::Instance.alive() && HUD_PopupManager::Instance.get() != &own) {
      HUD_PopupManager::Instance->onshowcontrol();
    }
    own.onshowcontrol();
    engine().log().info("controls");
  }
}

// Matches the body's tag against the kind this checkpoint wants. For example, a body tagged Player
// at a Vehicle checkpoint gets the "in the vehicle" message for two seconds and the result is
// false; a body with neither tag gives false without a message.
bool CheckPointSystem::CheckTriggerType(engine::Collider& other) {
  const engine::SceneObject& body = other.object();
  const bool on_foot = body.compare_tag("Player");
  const bool in_vehicle = body.compare_tag("PlayerVehicle");
  if ((trigger == Trigger::Player && on_foot) || (trigger == Trigger::Vehicle && in_vehicle)) {
    // Stored on a match only, so a wrong body passing through does not replace the one the action
    // will move.
    otherTrigger = &other;
    return true;
  }
  if (trigger == Trigger::Player && in_vehicle) {
    Hud().ShowMessage("you need to be out of your vehicle", kWrongBodyMessageSeconds);
  } else if (trigger == Trigger::Vehicle && on_foot) {
    Hud().ShowMessage("you need to be in the vehicle", kWrongBodyMessageSeconds);
  }
  return false;
}

void CheckPointSystem::Triggered() {
  // Only noted here: the action and the hand-over turn the body.
  if (RotationToCheckpoint && otherTrigger) LogRotated();
  // An automatic action skips the button and leaves the controls as they are; the actions that
  // need them hidden do that themselves.
  if (AutoAction) {
    PerformAction();
    return;
  }
  ActionTriggerButton->object().set_active(true);
  Hud().onhideControl();
  ArmActionButton();
}

// The button serves one checkpoint at a time: a checkpoint that offers it takes it over from
// one that offered it before.
void CheckPointSystem::ArmActionButton() {
  // A body that comes back while the offer still stands keeps the existing listener. Adding a
  // second one would run the action twice for one press.
  if (actionButtonOwner.get() == this) return;
  // The previous owner has to unbind before this one is recorded, since unbinding clears the owner
  // only while it is still that checkpoint.
  if (CheckPointSystem* previous = actionButtonOwner.get()) previous->UnbindActionButton();
  // The returned value is kept because it is what remove_listener needs later.
  actionBinding = ActionTriggerButton->on_click.add_listener(
      [self = engine::Ref<CheckPointSystem>(this)] { self->PerformAction(); });
  actionButtonOwner = this;
}

// Whoever hides the button ends its offer, whichever checkpoint made it.
void CheckPointSystem::DisarmActionButton() {
  if (CheckPointSystem* owner = actionButtonOwner.get()) owner->UnbindActionButton();
  ActionTriggerButton->object().set_active(false);
}

void CheckPointSystem::UnbindActionButton() {
  // Zero means that nothing is bound, so calling this again, as on_destroy does after a finished
  // action, removes nothing.
  if (actionBinding && ActionTriggerButton) {
    ActionTriggerButton->on_click.remove_listener(actionBinding);
  }
  actionBinding = 0;
  // Only the holder gives up ownership, so a checkpoint destroyed later does not end the offer of
  // the one that took over.
  if (actionButtonOwner.get() == this) actionButtonOwner.reset();
}

void CheckPointSystem::PerformAction() {
  // Withdrawn before the action begins, so that a second press cannot start it again while its
  // sequence is waiting.
  DisarmActionButton();
  switch (checkPointType) {
    case CheckPoint::Simple:
      start_sequence(PlacePlayer());
      break;
    case CheckPoint::ObjectiveTask:
      start_sequence(ObjectiveCompletion());
      break;
    case CheckPoint::Cutscene:
      start_sequence(playcutscene());
      break;
    case CheckPoint::Dialogue:
      start_sequence(startdialogue());
      break;
    case CheckPoint::SetActive:
      // Runs to its end within this call, with no sequence, as it has nothing to wait for.
      OnSetActiveObjects();
      break;
    case CheckPoint::animation:
      start_sequence(onanimplay());
      break;
    case CheckPoint::fader:
      start_sequence(fade());
      break;
    case CheckPoint::waiting:
      start_sequence(wait());
      break;
  }
}

HUD_PopupManager& CheckPointSystem::Hud() const { return *LM->hudPopupManager; }

// Needs a body that has already matched in CheckTriggerType, because otherTrigger is set nowhere
// else here.
engine::Transform& CheckPointSystem::Body() const { return otherTrigger->object().transform(); }

void CheckPointSystem::LogRotated() {
  engine().log().info("rotated " + engine::Value(Body().euler_angles()).describe() + " to " +
                      engine::Value(object().transform().euler_angles()).describe());
}

void CheckPointSystem::TurnBodyToCheckpoint() {
  LogRotated();
  // Sets the rotation outright instead of adding to it, so turning the body again at the hand-over
  // gives the same facing.
  Body().set_rotation(object().transform().rotation());
}

void CheckPointSystem::ActivateNextCheckPoint() {
  engine::SceneObject* next = NextInChain(object());
  // The last link stops here, before the turn, so its body keeps the rotation it has and the
  // checkpoint stays in place.
  if (!next) return;
  if (RotationToCheckpoint) TurnBodyToCheckpoint();
  HandOverInChain(object(), *next);
}

engine::Sequence CheckPointSystem::PlacePlayer() {
  if (PostionToCheckpoint) {
    engine().log().info("rotation");
    engine::Transform& body = Body();
    const glm::vec3 here = object().transform().position();
    // Only the ground position is taken, so the body keeps its own height. A checkpoint at (10, 0,
    // 5) and a body at height 1.2 give (10, 1.2, 5).
    body.set_position({here.x, body.position().y, here.z});
    co_await engine::wait_seconds(kPlacementStep);
  }
  if (RotationToCheckpoint) {
    TurnBodyToCheckpoint();
    co_await engine::wait_seconds(kPlacementStep);
  }
  ActivateNextCheckPoint();
}

engine::Sequence CheckPointSystem::ObjectiveCompletion() {
  // Done for every objective type before the type is looked at, so an objective checkpoint needs
  // at least one child.
  engine::destroy(object().child(0));
  switch (objectiveTaskType) {
    case ObjectiveTaskType::None:
      TaskOK();
      co_return;
    case ObjectiveTaskType::PickORPlace: {
      const engine::SceneObject& body = otherTrigger->object();
      // A body with another tag, such as a vehicle, ends the sequence here: no task is reported
      // and the chain does not move.
      if (!body.compare_tag("Player")) co_return;
      engine().log().info(body.name());
      // Reported on its own clock: a hand-over first stops the steps below, not the report.
      invoke("TaskOK", ObjectiveCompletionDelay, [this] { TaskOK(); });
      if (PostionToCheckpoint) {
        engine().log().info("rotation");
        // Takes the checkpoint's height as well, unlike PlacePlayer.
        Body().set_position(object().transform().position());
        co_await engine::wait_seconds(kObjectivePlacementStep);
      }
      if (RotationToCheckpoint) {
        TurnBodyToCheckpoint();
        co_await engine::wait_seconds(kObjectivePlacementStep);
      }
      PlayerAnimator->play(ActionAnimationName, kObjectiveAnimationLayer);
      // The report's delay counts from before the placement pauses. With both flags set, an
      // ActionDelay of 0.5 puts the swap of objects at about 1.2 seconds. An
      // ObjectiveCompletionDelay of 1 then hands over first, and when there is a next link the
      // swap below does not happen. The report delay must exceed the pauses plus ActionDelay for
      // both to take place.
      co_await engine::wait_seconds(ActionDelay);
      if (AfterActionObject) AfterActionObject->set_active(true);
      if (ActionParticle) {
        const engine::SceneObject& effect = *ActionParticle->root;
        const auto* particles = effect.get_component<engine::ParticleEffect>();
        if (!particles) throw engine::MissingReference("no particle effect on ActionParticle");
        // The copy stands where the new object appears and faces as the old one does, so an effect
        // needs both objects set.
        engine::SceneObject& copy =
            engine().instantiate(effect, AfterActionObject->transform().position(),
                                 BeforeActionObject->transform().rotation());
        // The copy is removed after the effect's own duration, which is read from the source
        // object.
        engine::destroy(copy, particles->duration);
      }
      if (BeforeActionObject) BeforeActionObject->set_active(false);
      co_return;
    }
    case ObjectiveTaskType::OnlyAnimation: {
      if (!otherTrigger->object().compare_tag("Player")) co_return;
      invoke("TaskOK", ObjectiveCompletionDelay, [this] { TaskOK(); });
      if (PostionToCheckpoint) engine().log().info("rotation");
      Body().set_position(object().transform().position());
      if (RotationToCheckpoint) TurnBodyToCheckpoint();
      // Nothing is waited for here, so the sequence ends in the same step and the scheduled TaskOK
      // is what moves the chain on.
      PlayerAnimator->cross_fade_in_fixed_time(ActionAnimationName, kCrossFadeSeconds,
                                               kObjectiveAnimationLayer);
      co_return;
    }
    case ObjectiveTaskType::CallAFunction:
      engine().log().info("its function");
      function1();
      // This path moves the chain on without reporting a task to the session.
      ActivateNextCheckPoint();
      co_return;
  }
}

void CheckPointSystem::TaskOK() {
  LM->TaskCompleted(ObjectiveName);
  ActivateNextCheckPoint();
  // Still valid after the hand-over, because this object is destroyed only at the end of the frame
  // and LM can be read until then.
  Hud().onshowcontrol();
}

void CheckPointSystem::function1() {
  engine().log().info("it's my function");
  Hud().onhideControl();
}

engine::Sequence CheckPointSystem::playcutscene() {
  Hud().onhideControl();
  ingamecutscene->set_active(true);
  // The player's camera is off exactly while the cutscene object is on, and both are switched back
  // after the wait.
  LevelManager::instance->PlayerCamera->set_active(false);
  co_await engine::wait_seconds(waittime);
  ingamecutscene->set_active(false);
  LevelManager::instance->PlayerCamera->set_active(true);
  Hud().onshowcontrol();
  // Has to follow the wait. An earlier hand-over would stop this sequence with its object and
  // leave the player's camera switched off.
  ActivateNextCheckPoint();
}

// A skip is read as each line starts, so it cuts the line after the one on screen; the cut
// line keeps its zero time for the rest of the scene. The lines are read by index after each
// wait, as a scenario may have changed the list meanwhile.
engine::Sequence CheckPointSystem::startdialogue() {
  // With an empty list the loop is skipped, so the controls and the task bar return without a wait
  // and the chain moves on at once.
  Hud().onhideControl();
  Tasskbarr->set_active(false);
  for (std::size_t i = 0; i < dilogues.size(); ++i) {
    engine::SceneObject& line_object = diolugeopos->object();
    line_object.set_active(false);
    dialougeposimage->set_active(false);
    // The text and speaker are changed while the line and its image are hidden, so the new line
    // appears complete.
    diolugeopos->set_text(dilogues[i].dialoguestrng);
    dilogues[i].Speaker->set_active(true);
    dialougeposimage->set_active(true);
    line_object.set_active(true);
    if (isskipsilougue) {
      // The line is still shown and the wait still made, only with zero seconds. Clearing the flag
      // limits one skip to one line.
      dilogues[i].dialoguetime = 0;
      isskipsilougue = false;
    }
    co_await engine::wait_seconds(dilogues[i].dialoguetime);
    diolugeopos->set_text("");
    // Checked access, because the list may have become shorter during the wait: a missing index
    // throws instead of reading past the end.
    dilogues.at(i).Speaker->set_active(false);
    dialougeposimage->set_active(false);
  }
  // A false usetimer switches the session's timer on once the dialogue is over; a true one leaves
  // the session's setting alone.
  if (!usetimer) LM->UseTimer = true;
  Hud().onshowcontrol();
  Tasskbarr->set_active(true);
  ActivateNextCheckPoint();
}

void CheckPointSystem::OnSetActiveObjects() {
  for (const SetActiveObjects& entry : Objects) entry.object->set_active(entry.state);
  ActivateNextCheckPoint();
  // As in TaskOK, the HUD is reached after the hand-over but within the same frame.
  Hud().onshowcontrol();
}

engine::Sequence CheckPointSystem::onanimplay() {
  Hud().onhideControl();
  // The two delays add up: with 1 before and 3 after, the animation starts at 1 second and the
  // hand-over comes at about 4.
  co_await engine::wait_seconds(timebeforeanim);
  // An empty name means that the animation has no parameter to set.
  if (!paraname.empty()) PlayerAnimator->set_bool(paraname, val);
  PlayerAnimator->cross_fade_in_fixed_time(animationname, kCrossFadeSeconds, layerno);
  co_await engine::wait_seconds(timeafteranim);
  if (!paraname.empty()) PlayerAnimator->set_bool(paraname, val);
  ActivateNextCheckPoint();
  Hud().onshowcontrol();
}

engine::Sequence CheckPointSystem::fade() {
  engine::Joystick& stick = Hud().Stick();
  stick.set_domove(true);
  stick.abc();
  Hud().fader->cover(kFadeSeconds);
  co_await engine::wait_seconds(kFadeSeconds);
  // Not waited for: the hand-over follows in the same step, about one second after the cover
  // began, so the next link is already active while the screen clears. The fader is reached
  // through the HUD and is not part of this checkpoint.
  Hud().fader->uncover(kFadeSeconds);
  // The stick is looked up again after the wait instead of using the reference taken before it.
  Hud().Stick().set_domove(false);
  ActivateNextCheckPoint();
}

engine::Sequence CheckPointSystem::wait() {
  // A pure delay: neither the body nor the controls are touched, apart from the turn the hand-over
  // may make.
  co_await engine::wait_seconds(waittimeval);
  ActivateNextCheckPoint();
}

// This and the specializations below define static members, so the registrations run during static
// initialization and need no call. The numbers are written out by hand and have to agree with the
// enum's own values.
template <>
const engine::Registered engine::Registration<CheckPoint>::registered =
    engine::register_enum<CheckPoint>("CheckPoint", {{"Simple", 0},
                                                     {"ObjectiveTask", 1},
                                                     {"Cutscene", 2},
                                                     {"Dialogue", 3},
                                                     {"SetActive", 4},
                                                     {"animation", 5},
                                                     {"fader", 6},
                                                     {"waiting", 7}});
template <>
const engine::Registered engine::Registration<ObjectiveTaskType>::registered =
    engine::register_enum<ObjectiveTaskType>("ObjectiveTaskType", {{"None", 0},
                                                                   {"PickORPlace", 1},
                                                                   {"OnlyAnimation", 2},
                                                                   {"CallAFunction", 3}});
template <>
const engine::Registered engine::Registration<TriggerType>::registered =
    engine::register_enum<TriggerType>("TriggerType", {{"Enter", 0}, {"Stay", 1}, {"Exit", 2}});
template <>
const engine::Registered engine::Registration<Trigger>::registered =
    engine::register_enum<Trigger>("Trigger", {{"Player", 0}, {"Vehicle", 1}});
// Describes one entry of the Objects list, which OnSetActiveObjects walks in order; when an object
// is listed twice, the later state holds.
template <>
const engine::Registered engine::Registration<SetActiveObjects>::registered =
    engine::register_record<SetActiveObjects>("SetActiveObjects")
        .field("object", &SetActiveObjects::object)
        .field("state", &SetActiveObjects::state);
template <>
const engine::Registered engine::Registration<CheckPointSystem::Dilouges>::registered =
    engine::register_record<CheckPointSystem::Dilouges>("Dilouges")
        .field("dialoguestrng", &CheckPointSystem::Dilouges::dialoguestrng)
        .field("dialoguetime", &CheckPointSystem::Dilouges::dialoguetime)
        .field("Speaker", &CheckPointSystem::Dilouges::Speaker);

// The fields marked Private are the ones the code fills in itself: start() sets the button,
// session and animator, and CheckTriggerType sets otherTrigger. The strings are the names the
// registry knows, so renaming a member does not require changing its string. The methods
// registered at the end include Triggered and PerformAction, so an action can also be started by
// name, without a collider event; the actions that use the body still need an earlier match.
template <>
const engine::Registered engine::Registration<CheckPointSystem>::registered =
    engine::register_component<CheckPointSystem>("CheckPointSystem")
        .field("trigger", &CheckPointSystem::trigger)
        .field("triggerType", &CheckPointSystem::triggerType)
        .field("checkPointType", &CheckPointSystem::checkPointType)
        .field("AutoAction", &CheckPointSystem::AutoAction)
        .field("ActionTriggerButton", &CheckPointSystem::ActionTriggerButton, engine::Private)
        .field("LM", &CheckPointSystem::LM, engine::Private)
        .field("ObjectiveName", &CheckPointSystem::ObjectiveName)
        .field("objectiveTaskType", &CheckPointSystem::objectiveTaskType)
        .field("PostionToCheckpoint", &CheckPointSystem::PostionToCheckpoint)
        .field("RotationToCheckpoint", &CheckPointSystem::RotationToCheckpoint)
        .field("BeforeActionObject", &CheckPointSystem::BeforeActionObject)
        .field("AfterActionObject", &CheckPointSystem::AfterActionObject)
        .field("ActionDelay", &CheckPointSystem::ActionDelay)
        .field("ActionParticle", &CheckPointSystem::ActionParticle)
        .field("ActionAnimationName", &CheckPointSystem::ActionAnimationName)
        .field("PlayerAnimator", &CheckPointSystem::PlayerAnimator, engine::Private)
        .field("ObjectiveCompletionDelay", &CheckPointSystem::ObjectiveCompletionDelay)
        .field("MapMarker", &CheckPointSystem::MapMarker)
        .field("ingamecutscene", &CheckPointSystem::ingamecutscene)
        .field("waittime", &CheckPointSystem::waittime)
        .field("usetimer", &CheckPointSystem::usetimer)
        .field("dialougeposimage", &CheckPointSystem::dialougeposimage)
        .field("Tasskbarr", &CheckPointSystem::Tasskbarr)
        .field("diolugeopos", &CheckPointSystem::diolugeopos)
        .field("isskipsilougue", &CheckPointSystem::isskipsilougue)
        .field("dilogues", &CheckPointSystem::dilogues)
        .field("Objects", &CheckPointSystem::Objects)
        .field("otherTrigger", &CheckPointSystem::otherTrigger, engine::Private)
        .field("funcionname", &CheckPointSystem::funcionname)
        .field("objects", &CheckPointSystem::objects)
        .field("layerno", &CheckPointSystem::layerno)
        .field("animationname", &CheckPointSystem::animationname)
        .field("timebeforeanim", &CheckPointSystem::timebeforeanim)
        .field("timeafteranim", &CheckPointSystem::timeafteranim)
        .field("val", &CheckPointSystem::val)
        .field("paraname", &CheckPointSystem::paraname)
        .field("waittimeval", &CheckPointSystem::waittimeval)
        .method("Triggered", &CheckPointSystem::Triggered)
        .method("PerformAction", &CheckPointSystem::PerformAction)
        .method("ActivateNextCheckPoint", &CheckPointSystem::ActivateNextCheckPoint)
        .method("OnSetActiveObjects", &CheckPointSystem::OnSetActiveObjects)
        .method("TaskOK", &CheckPointSystem::TaskOK)
        .method("function1", &CheckPointSystem::function1);
