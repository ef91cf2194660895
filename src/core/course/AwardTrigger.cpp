/*
 * Pays a pick-up's reward once to the scene's ItemManager when a body tagged Player enters: coins
 * go through AddScore, which also refreshes the score text, while fuel is written straight to
 * TotalFuel. The manager is looked up in start, and on_trigger_enter relies on that lookup having
 * found one.
 */
#include "core/course/AwardTrigger.h"

#include "core/course/ItemManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

void AwardTrigger::start() { manager = engine().active_scene()->find_component<ItemManager>(); }

void AwardTrigger::on_trigger_enter(engine::Collider& other) {
  if (taken || !other.object().compare_tag("Player")) return;
  switch (itemType) {
    case AwardItem::CoinAward:
      manager->AddScore(awardScore);
      break;
    case AwardItem::FualAward:
      // The slider is not updated here: the manager's next fuel tick takes one off first, so the
      // refill first shows as 99.
      manager->TotalFuel = 100;
      break;
  }
  taken = true;
  if (playAudio) awardAudioSource->play();
  engine().destroy(object());
}

template <>
const engine::Registered engine::Registration<AwardItem>::registered =
    engine::register_enum<AwardItem>("AwardItem", {{"CoinAward", 0}, {"FualAward", 1}});

template <>
const engine::Registered engine::Registration<AwardTrigger>::registered =
    engine::register_component<AwardTrigger>("AwardTrigger")
        .field("itemType", &AwardTrigger::itemType)
        .field("manager", &AwardTrigger::manager, engine::Private)
        .field("awardScore", &AwardTrigger::awardScore)
        .field("playAudio", &AwardTrigger::playAudio)
        .field("awardAudioSource", &AwardTrigger::awardAudioSource);
