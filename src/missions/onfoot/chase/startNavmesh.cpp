/*
 * Holds back the object's walkers until the description is dismissed: start finds the GameManager
 * by tag and hooks startNM to the popup's OK button, and the click enables the walkers. They must
 * be disabled beforehand for the wait to have an effect.
 */
#include "missions/onfoot/chase/startNavmesh.h"

#include "core/session/GameManager.h"
#include "core/session/HUD_PopupManager.h"
#include "missions/onfoot/chase/NM_MoveToDes.h"
#include "missions/onfoot/chase/NM_Patrol.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

void startNavmesh::start() {
  engine::SceneObject* holder = engine().active_scene()->find_with_tag("GameManager");
  if (!holder) throw engine::MissingReference("no object tagged GameManager");
  GM = holder->get_component<GameManager>();
  // The click comes long after start has returned, so the listener carries its own reference to
  // this component.
  GM->hudPopupManager->StartOKButton->on_click.add_listener(
      [self = engine::Ref<startNavmesh>(this)] { self->startNM(); });
}

void startNavmesh::startNM() {
  if (auto* patrol = get_component<NM_Patrol>()) patrol->set_enabled(true);
  if (auto* move = get_component<NM_MoveToDes>()) move->set_enabled(true);
}

template <>
const engine::Registered engine::Registration<startNavmesh>::registered =
    engine::register_component<startNavmesh>("startNavmesh")
        .field("GM", &startNavmesh::GM, engine::Private)
        .method("startNM", &startNavmesh::startNM);
