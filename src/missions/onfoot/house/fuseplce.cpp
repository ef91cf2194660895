/*
 * Offers a button while the fuse object is active, then completes the scene's named objective when
 * it is pressed.
 */
#include "missions/onfoot/house/fuseplce.h"

#include "core/session/LevelManager.h"

// Any body counts: the fuse in hand says who carries it.
void fuseplce::on_trigger_enter(engine::Collider&) {
  if (fuse->active_self()) btn->set_active(true);
}

void fuseplce::lightfnn() {
  // The offer stays up after the body leaves, so the fuse may have been put away before the press.
  if (!fuse->active_self()) return;
  lightt->set_active(true);
  LevelManager::instance->TaskCompleted(ObjectiveName);
  btn->set_active(false);
  // Deactivating its own object keeps the box from offering the button again.
  object().set_active(false);
}

template <>
const engine::Registered engine::Registration<fuseplce>::registered =
    engine::register_component<fuseplce>("fuseplce")
        .field("btn", &fuseplce::btn)
        .field("lightt", &fuseplce::lightt)
        .field("ObjectiveName", &fuseplce::ObjectiveName)
        .field("fuse", &fuseplce::fuse)
        .method("lightfnn", &fuseplce::lightfnn);
