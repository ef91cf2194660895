/*
 * Ends the course when a body tagged Player or Item crosses the line. The trigger first claims the
 * end from ItemManager, then pays the award, and a sequence saves and shows the times before it
 * stops the vehicle.
 */
#include "core/course/FinishTrigger.h"

#include "core/course/ItemManager.h"
#include "platform/motion/VehicleController.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "progression/PrefKeys.h"

void FinishTrigger::start() {
  if (!manager) manager = engine().active_scene()->find_component<ItemManager>();
}

void FinishTrigger::on_trigger_enter(engine::Collider& other) {
  const engine::SceneObject& body = other.object();
  if (Entered || !(body.compare_tag("Player") || body.compare_tag("Item"))) return;
  // A course that ran dry is over: no award, no best time.
  if (!manager->EndCourse()) return;
  if (FinishMenu) FinishMenu->set_active(true);
  manager->TotalScore += AwardedScore;
  // TotalScore began as the stored balance and has grown with the run, so it replaces the stored
  // coins rather than being added: 1000 at the start, 200 collected and an award of 4300 store
  // 5500.
  pref::set(pref::kCoins, manager->TotalScore);
  Entered = true;
  start_sequence(Finishing());
}

engine::Sequence FinishTrigger::Finishing() {
  // Saving comes before reading, so that a new record already appears as the best time on the
  // panel.
  manager->SaveBestTime();
  manager->bestTime->set_text(manager->ReadBestTime());
  manager->currentTime->set_text(manager->ReadCurrentTIme());
  // The vehicle stays drivable during this delay and rolls past the line before it is stopped.
  co_await engine::wait_seconds(kStopDelay);
  // The player's own vehicle: traffic cars carry controllers too.
  engine::SceneObject* player = engine().active_scene()->find_with_tag("Player");
  if (!player) throw engine::MissingReference("no object tagged Player");
  // The controller is optional, but a missing rigid body throws below.
  if (auto* vehicle = player->get_component<engine::VehicleController>()) {
    vehicle->can_control = false;
  }
  auto* body = player->get_component<engine::RigidBody>();
  if (!body) throw engine::MissingReference("no rigid body on " + player->path());
  // Taking away control alone would leave the vehicle coasting; a kinematic body no longer
  // responds to forces.
  body->is_kinematic = true;
}

template <>
const engine::Registered engine::Registration<FinishTrigger>::registered =
    engine::register_component<FinishTrigger>("FinishTrigger")
        .field("FinishMenu", &FinishTrigger::FinishMenu)
        .field("AwardedScore", &FinishTrigger::AwardedScore)
        .field("Entered", &FinishTrigger::Entered, engine::Private)
        .field("manager", &FinishTrigger::manager);
