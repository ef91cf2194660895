/*
 * Collects bodies tagged Item for their score and refuels when a body tagged Player enters, both
 * through the course's ItemManager.
 */
#include "core/course/ItemTrigger.h"

#include "core/course/Item.h"
#include "core/course/ItemManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

void ItemTrigger::start() {
  if (!manager) manager = engine().active_scene()->find_component<ItemManager>();
}

void ItemTrigger::on_trigger_enter(engine::Collider& other) {
  engine::SceneObject& body = other.object();
  if (body.compare_tag("Item")) {
    Item* item = body.get_component<Item>();
    // An item still waiting to return pays nothing, so entering again within that time cannot
    // score twice.
    if (!item || item->taken) return;
    item->Take();
    manager->AddScore(item->score);
  } else if (body.compare_tag("Player")) {
    // The next fuel tick takes one off before it updates the gauge, so 101 shows as 100.
    manager->TotalFuel = 101;
    manager->Alarm->play();
  }
}

template <>
const engine::Registered engine::Registration<ItemTrigger>::registered =
    engine::register_component<ItemTrigger>("ItemTrigger")
        .field("manager", &ItemTrigger::manager)
        .field("alarmed", &ItemTrigger::alarmed, engine::Private);
