/*
 * Shows hand when the player enters with key1 active; actionbtndoor then changes the door, key and
 * inventory together. It reaches the spear through inventory::instamce, so inventory::start must
 * have run first. TakeInHand skips this reveal for the key, so the chain continues from here.
 */
#include "missions/onfoot/house/lockeddoor.h"

#include "core/session/LevelManager.h"
#include "missions/onfoot/house/HouseActions.h"
#include "missions/onfoot/house/inventory.h"

void lockeddoor::on_trigger_enter(engine::Collider& other) {
  if (other.object().compare_tag("Player") && key1->active_self()) {
    hand->object().set_active(true);
  }
}

void lockeddoor::actionbtndoor() {
  inventory::instamce->spear->set_active(true);
  TriggerClose(*doorToOpen);
  hand->object().set_active(false);
  start_sequence(PlayDoorSound(dooropensound));
  // When this is the inventory's Key1btn, TakeInHand(Key) now returns early and the key stays out
  // of hand.
  keypanelbtn->interactable = false;
  key1->set_active(false);
  LevelManager::instance->TaskCompleted(ObjectiveName);
}

template <>
const engine::Registered engine::Registration<lockeddoor>::registered =
    engine::register_component<lockeddoor>("lockeddoor")
        .field("doorToOpen", &lockeddoor::doorToOpen)
        .field("hand", &lockeddoor::hand)
        .field("keypanelbtn", &lockeddoor::keypanelbtn)
        .field("dooropensound", &lockeddoor::dooropensound)
        .field("key1", &lockeddoor::key1)
        .field("ObjectiveName", &lockeddoor::ObjectiveName)
        .method("actionbtndoor", &lockeddoor::actionbtndoor);
