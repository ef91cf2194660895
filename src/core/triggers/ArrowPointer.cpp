/*
 * Searches for the object tagged "CP" anew each frame, so the arrow needs no notice when another
 * checkpoint takes over.
 */
#include "core/triggers/ArrowPointer.h"

#include "platform/scene/Engine.h"

void ArrowPointer::update() {
  if (engine::SceneObject* checkpoint = engine().active_scene()->find_with_tag("CP")) {
    object().transform().look_at(checkpoint->transform().position(), glm::vec3(0, 1, 0));
  }
}

template <>
const engine::Registered engine::Registration<ArrowPointer>::registered =
    engine::register_component<ArrowPointer>("ArrowPointer");
