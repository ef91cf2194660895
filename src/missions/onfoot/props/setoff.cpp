/*
 * Uses the tag of an entering body to choose the one object to hide; a body with none of the three
 * tags changes nothing.
 */
#include "missions/onfoot/props/setoff.h"

void setoff::on_trigger_enter(engine::Collider& other) {
  const engine::SceneObject& body = other.object();
  if (body.compare_tag("b")) {
    // Hides the object set in the scene, not the body that entered, so the two have to be matched
    // there.
    boy->set_active(false);
  } else if (body.compare_tag("g")) {
    girl->set_active(false);
  } else if (body.compare_tag("boxx")) {
    object().set_active(false);
  }
}

template <>
const engine::Registered engine::Registration<setoff>::registered =
    engine::register_component<setoff>("setoff")
        .field("boy", &setoff::boy)
        .field("girl", &setoff::girl);
