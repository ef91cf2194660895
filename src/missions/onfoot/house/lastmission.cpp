/*
 * Runs the house's last step in two stages, both working on inventory::instamce, so
 * inventory::start must have run before the player enters the trigger. An entry enables first aid
 * in the panel and may show lastbtn. lastbtnn then swaps the bro objects, starts the cutscene and
 * reports the objective, and after that the outcome if objectives remain.
 */
#include "missions/onfoot/house/lastmission.h"

#include "core/session/GameManager.h"
#include "core/session/LevelManager.h"
#include "missions/onfoot/MissionOutcome.h"
#include "missions/onfoot/house/HouseActions.h"
#include "missions/onfoot/house/inventory.h"

engine::Shared<lastmission> lastmission::instance;

void lastmission::start() { instance = this; }

void lastmission::on_trigger_enter(engine::Collider& other) {
  if (!other.object().compare_tag("Player")) return;
  inventory::instamce->firstaidpanelbtn->interactable = true;
  // Tested on entry only: a player who takes first aid in hand while inside must leave and enter
  // again.
  if (inventory::instamce->firstaidinhandd->active_self()) lastbtn->set_active(true);
}

// "13" goes to the session first: when it is the level's last objective the session wins the
// level itself, and a second success would run a second advert break and won panel.
void lastmission::lastbtnn() {
  inventory::instamce->firstaidinhandd->set_active(false);
  bro1->set_active(false);
  bro2->set_active(true);
  bro3->set_active(true);
  start_sequence(PlayInGameCutscene(ingamecutscene, waittime));
  LevelManager& session = *LevelManager::instance;
  session.EventCamera->set_active(true);
  session.TaskCompleted("13");
  // With 13 of 13 completed the report is skipped; with 12 of 13 Success is sent.
  if (session.ObjectiveCompleted < session.ObjectiveCount) {
    ReportOnce(reported, *GameManager::Instance, MissionOutcome::Success);
  }
}

template <>
const engine::Registered engine::Registration<lastmission>::registered =
    engine::register_component<lastmission>("lastmission")
        .field("lastbtn", &lastmission::lastbtn)
        .field("bro1", &lastmission::bro1)
        .field("bro2", &lastmission::bro2)
        .field("bro3", &lastmission::bro3)
        .field("ingamecutscene", &lastmission::ingamecutscene)
        .field("waittime", &lastmission::waittime)
        .field("reported", &lastmission::reported, engine::Private)
        .method("lastbtnn", &lastmission::lastbtnn);
