/*
 * Deactivates the object the component sits on, through a method registered by name.
 */
#include "core/triggers/exit.h"

#include "platform/scene/SceneObject.h"

void exit::exitt() { object().set_active(false); }

template <>
const engine::Registered engine::Registration<class exit>::registered =
    engine::register_component<class exit>("exit").method("exitt", &exit::exitt);
