/*
 * Offers an action when the player enters carrying first aid, and carries it out when the button
 * calls firstaidactionbtnfun. The active state of firdaidinhand is what links the two steps.
 */
#include "missions/onfoot/house/firstaidgive.h"

#include "core/session/LevelManager.h"

void firstaidgive::on_trigger_enter(engine::Collider& other) {
  if (other.object().compare_tag("Player") && firdaidinhand->active_self()) {
    firstaidaction->set_active(true);
  }
}

void firstaidgive::firstaidactionbtnfun() {
  LevelManager::instance->TaskCompleted("8");
  // Clearing the item in hand stops on_trigger_enter from offering the action again, and the panel
  // button is disabled along with it.
  firdaidinhand->set_active(false);
  firstaidbtninpanel->interactable = false;
  patient2->set_active(true);
  bloodparticle->set_active(false);
  // There is no exit handler, so an offer stays up until this hides it.
  firstaidaction->set_active(false);
  patient1->set_active(false);
}

template <>
const engine::Registered engine::Registration<firstaidgive>::registered =
    engine::register_component<firstaidgive>("firstaidgive")
        .field("firdaidinhand", &firstaidgive::firdaidinhand)
        .field("firstaidaction", &firstaidgive::firstaidaction)
        .field("patient1", &firstaidgive::patient1)
        .field("patient2", &firstaidgive::patient2)
        .field("bloodparticle", &firstaidgive::bloodparticle)
        .field("firstaidbtninpanel", &firstaidgive::firstaidbtninpanel)
        .method("firstaidactionbtnfun", &firstaidgive::firstaidactionbtnfun);
