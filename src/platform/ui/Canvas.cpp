/*
 * Reports changes of a canvas' own flag on the timeline and answers the visibility and
 * running-scene questions that widgets ask. The notifications share flag_seen_, which each leaves
 * equal to the flag it has just observed.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace engine {

void Canvas::on_create() { flag_seen_ = enabled(); }

void Canvas::on_enable() {
  // False here only if on_create or on_disable last saw the flag off; when just the object went
  // away and came back it is still true, and nothing is emitted.
  if (!flag_seen_) emit(true);
  flag_seen_ = true;
}

void Canvas::on_disable() {
  // Still enabled here means the object went inactive, which is not this canvas' change.
  if (!enabled()) emit(false);
  flag_seen_ = enabled();
}

void Canvas::emit(bool enabled) {
  const SceneObject& o = object();
  if (o.scene() && o.scene()->engine()) {
    o.scene()->engine()->timeline().emit(
        "canvas", {{"object", Value(o.path())}, {"enabled", Value(enabled)}});
  }
}

bool ui_visible(const SceneObject& object) {
  if (!object.active_in_hierarchy()) return false;
  for (const SceneObject* o = &object; o; o = o->parent()) {
    for (const Canvas* canvas : o->get_components<Canvas>()) {
      if (!canvas->enabled()) return false;
    }
  }
  return true;
}

bool in_running_scene(const Component& component) {
  const SceneObject* o = component.object_ref().get();
  return o && o->scene() && o->scene()->engine();
}

template <>
const Registered Registration<Canvas>::registered = register_component<Canvas>("Canvas");

}  // namespace engine
