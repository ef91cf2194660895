#pragma once

#include "platform/scene/Component.h"

namespace engine {

class SceneObject;

// The root of a group of widgets. Disabling the canvas component hides every widget on its
// object and below it, without touching the objects' own active flags.
//
// Turning the component's flag off or on while its object is active emits the timeline event
// "canvas" {object, enabled}. The object's own activation is reported as "shown"/"hidden"
// instead, and a flag changed while the object is inactive is not seen by the canvas.
class Canvas : public Component {
 public:
  void on_create();
  void on_enable();
  void on_disable();

 private:
  void emit(bool enabled);

  // The component's flag when a notification last observed it; tells a change of the flag
  // apart from the object coming and going.
  bool flag_seen_ = true;
};

// Whether a widget on `object` is shown: the object is active in the hierarchy and no canvas
// on it or on any parent is disabled.
bool ui_visible(const SceneObject& object);

// Whether `component` belongs to an object of a running scene. Outside one (a scene file being
// read, a template, a fresh copy) widget writes are silent: no events, no timeline entries,
// and values that depend on other fields are not clamped until read.
bool in_running_scene(const Component& component);

}  // namespace engine
