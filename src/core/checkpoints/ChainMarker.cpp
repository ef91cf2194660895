/*
 * Moves a chain forward by showing the parent's second child and destroying the current link.
 * Starting a marker settles its level session by three lookups in order: the tagged object, the
 * live shared session, then a search of the scene without a tag.
 */
#include "core/checkpoints/ChainMarker.h"

#include "core/session/LevelManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

engine::SceneObject* NextInChain(const engine::SceneObject& link) {
  engine::SceneObject* parent = link.parent();
  if (!parent || parent->child_count() < 2) return nullptr;
  return &parent->child(1);
}

void HandOverInChain(engine::SceneObject& link, engine::SceneObject& next) {
  next.set_active(true);
  engine::destroy(link);
}

void ChainMarker::start() {
  const engine::Scene& scene = *engine().active_scene();
  LM = scene.find_component_with_tag<LevelManager>("GameManager");
  if (!LM && LevelManager::instance.alive()) LM = LevelManager::instance.get();
  if (!LM) LM = scene.find_component<LevelManager>();
}

void ChainMarker::ActivateNext() {
  if (engine::SceneObject* next = NextInChain(object())) HandOverInChain(object(), *next);
}
