/*
 * Opens the doors, then lets many overlapping chains race to close them and end the stop. Each
 * step of the player's vehicle starts one waitt per door camera, and each waitt hands over to its
 * own fade. `faseron` is the shared state that settles the race: the chain that clears it makes
 * the report, and later ones find it false and return.
 */
#include "missions/driving/stops/parkhere2.h"

#include <span>

#include "core/session/GameManager.h"
#include "core/session/HUD_PopupManager.h"
#include "core/session/LevelManager.h"

namespace {

constexpr double kClosingDelay = 10;
constexpr double kReleaseDelay = 10;

}  // namespace

void parkhere2::start() {
  faseron = true;
  FindSession();
}

void parkhere2::on_trigger_stay(engine::Collider& other) {
  if (!other.object().compare_tag("PlayerVehicle")) return;
  // The marker is fetched before anything is held, so a stop without a child throws here and
  // leaves the buses free.
  Marker().set_active(false);
  HoldAtStop(
      [this] {
        bus1dooropen->set_trigger("open");
        HUD_PopupManager::Instance->VehicleCanvas->set_enabled(false);
      },
      [this] { return waitt(); });
}

std::array<const engine::Ref<engine::Animator>*, 6> parkhere2::Doors() const {
  return {&bus1dooropen, &bus2dooropen, &bus3dooropen, &bus4dooropen, &bus5dooropen, &bus6dooropen};
}

engine::SceneObject& parkhere2::Marker() const {
  if (object().child_count() == 0) {
    throw engine::MissingReference("no marker under " + object().path());
  }
  return object().child(0);
}

engine::Sequence parkhere2::waitt() {
  const auto doors = Doors();
  // The first door is left out because the set-up in on_trigger_stay triggers it while the stop is
  // active. This relies on the order of Doors: of six entries, subspan(1) leaves those of buses 2
  // to 6.
  SetDoorTrigger(std::span(doors).subspan(1), "open");
  co_await engine::wait_seconds(kClosingDelay);

  start_sequence(fade());
}

// Every chain closes the doors; only the first to finish its wait ends the stop.
engine::Sequence parkhere2::fade() {
  if (!faseron) co_return;
  SetDoorTrigger(Doors(), "close");
  co_await engine::wait_seconds(kReleaseDelay);

  // Ended by another chain, whose report may have failed and left the stop shown.
  if (!faseron) co_return;
  // Cleared before Complete, so that even if the report throws, no other chain reports again and
  // no later step holds the buses once more.
  faseron = false;
  Complete();
  // Hiding comes last, as it also ends the sequences of this object.
  object().set_active(false);
}

template <>
const engine::Registered engine::Registration<parkhere2>::registered =
    engine::register_component<parkhere2>("parkhere2")
        .field("LM", &parkhere2::LM, engine::Private)
        .field("ObjectiveName", &parkhere2::ObjectiveName)
        .field("gm", &parkhere2::gm)
        .field("bus1dooropen", &parkhere2::bus1dooropen)
        .field("bus2dooropen", &parkhere2::bus2dooropen)
        .field("bus3dooropen", &parkhere2::bus3dooropen)
        .field("bus4dooropen", &parkhere2::bus4dooropen)
        .field("bus5dooropen", &parkhere2::bus5dooropen)
        .field("bus6dooropen", &parkhere2::bus6dooropen)
        .field("faseron", &parkhere2::faseron);
