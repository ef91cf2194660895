/*
 * Runs the boarding as a chain of timed sequences. Each physics step of the player's vehicle in
 * both the stop and the park zone holds the buses and asks for the chain, but `dooropen` lets just
 * one through. That one goes from waitt to fade and ends in Complete. `faseron` stays true until
 * the walkers are hidden, and while it is true each step renews the hold, the door cameras and the
 * walkers' target.
 */
#include "missions/driving/stops/parkhere1.h"

#include <string>

#include "core/session/GameManager.h"
#include "core/session/HUD_PopupManager.h"
#include "core/session/LevelManager.h"
#include "missions/driving/stops/parkhere.h"
#include "missions/driving/stops/settargetforruntime.h"
#include "platform/motion/WalkToTarget.h"

namespace {

constexpr double kBoardingDelay = 5;
constexpr float kFadeSeconds = 1;
constexpr double kClosingDelay = 5;

engine::WalkToTarget& Walker(engine::SceneObject& character) {
  auto* walker = character.get_component<engine::WalkToTarget>();
  if (!walker) throw engine::MissingReference("no WalkToTarget on " + character.path());
  return *walker;
}

// A zone or boarding point of a scene that has ended is as missing as none at all.
template <class T>
T& InPlay(const engine::Shared<T>& shared, const char* what) {
  if (!shared.alive()) throw engine::MissingReference(std::string("no ") + what + " in play");
  return *shared;
}

}  // namespace

void parkhere1::start() {
  dooropen = true;
  faseron = true;
  FindSession();
}

void parkhere1::on_trigger_stay(engine::Collider& other) {
  // The tag is tested first, so another body entering the stop never needs a park zone, while the
  // player's vehicle without one throws.
  if (!other.object().compare_tag("PlayerVehicle") || !InPlay(parkhere::instance, "park zone").a) {
    return;
  }
  parkcube->set_active(false);
  HoldAtStop(
      [this] {
        HUD_PopupManager::Instance->VehicleCanvas->set_enabled(false);
        SendWalkers();
      },
      [this] { return waitt(); });
}

std::array<const engine::Ref<engine::Animator>*, 6> parkhere1::Doors() const {
  return {&bus1dooropen, &bus2dooropen, &bus3dooropen, &bus4dooeopen, &bus5dooropen, &bns6dooropen};
}

void parkhere1::SendWalkers() {
  // The point is looked up before either walker is touched, so a missing one leaves both targets
  // as they were. Repeated steps just assign the same point again.
  const engine::PlacementRef& point =
      InPlay(settargetforruntime::instance, "boarding point").targget;
  Walker(*aichtracter).target = point;
  Walker(*aichtracter1).target = point;
}

// Only the first sequence ever started opens the doors and goes on to the boarding.
engine::Sequence parkhere1::waitt() {
  if (!dooropen) co_return;
  SetDoorTrigger(Doors(), "open");
  // Cleared before the wait, because the vehicle's next steps start more sequences during those 5
  // s and each must return at the test above.
  dooropen = false;
  co_await engine::wait_seconds(kBoardingDelay);

  start_sequence(fade());
  // The fade runs on its own from the line above, so the passengers do not wait for the cover to
  // finish.
  inbus1characters->set_active(true);
}

engine::Sequence parkhere1::fade() {
  if (!faseron) co_return;
  StopHud().fader->cover(kFadeSeconds);
  co_await engine::wait_seconds(kFadeSeconds);

  aichtracter->set_active(false);
  aichtracter1->set_active(false);
  StopHud().fader->uncover(kFadeSeconds);
  // Cleared well before the release in Complete, so that a vehicle still in the stop cannot set
  // the high drag or show the cameras again. The buses keep the drag they have until then.
  faseron = false;
  SetDoorTrigger(Doors(), "close");
  co_await engine::wait_seconds(kClosingDelay);

  Complete();
}

template <>
const engine::Registered engine::Registration<parkhere1>::registered =
    engine::register_component<parkhere1>("parkhere1")
        .field("LM", &parkhere1::LM, engine::Private)
        .field("parkcube", &parkhere1::parkcube)
        .field("gm", &parkhere1::gm)
        .field("bus1dooropen", &parkhere1::bus1dooropen)
        .field("bus2dooropen", &parkhere1::bus2dooropen)
        .field("bus3dooropen", &parkhere1::bus3dooropen)
        .field("bus4dooeopen", &parkhere1::bus4dooeopen)
        .field("bus5dooropen", &parkhere1::bus5dooropen)
        .field("bns6dooropen", &parkhere1::bns6dooropen)
        .field("aichtracter", &parkhere1::aichtracter)
        .field("aichtracter1", &parkhere1::aichtracter1)
        .field("inbus1characters", &parkhere1::inbus1characters)
        .field("ObjectiveName", &parkhere1::ObjectiveName)
        .field("dooropen", &parkhere1::dooropen)
        .field("faseron", &parkhere1::faseron);
