/*
 * Moves a chain of sibling objects forward by showing the parent's second child and destroying the
 * current link. Starting a marker looks for its session by tag and otherwise takes the shared one.
 * Session() repeats only the shared lookup, for a marker that started before a session was alive.
 */
#include "core/ChainMarker.h"

#include "core/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

engine::SceneObject* NextInChain(const engine::SceneObject& link) {
  engine::SceneObject* parent = link.parent();
  if (!parent || parent->child_count() < 2) return nullptr;
  return &parent->child(1);
}

void HandOverInChain(engine::SceneObject& link, engine::SceneObject& next) {
  next.set_active(true);
  engine::destroy(link);
}

namespace {

LevelManager* SharedSession() {
  return LevelManager::instance.alive() ? LevelManager::instance.get() : nullptr;
}

}  // namespace

void ChainMarker::start() {
  engine::SceneObject* holder = engine().active_scene()->find_with_tag("GameManager");
  LevelManager* found = holder ? holder->get_component<LevelManager>() : nullptr;
  LM = found ? found : SharedSession();
}

LevelManager& ChainMarker::Session() {
  if (!LM) LM = SharedSession();
  return *LM;
}

void ChainMarker::ActivateNext() {
  if (engine::SceneObject* next = NextInChain(object())) HandOverInChain(object(), *next);
}
