#include "core/triggers/exit.h"

#include "platform/scene/SceneObject.h"

void exit::exitt() { object().set_active(false); }

static const auto registration =
    engine::register_component<class exit>("exit").method("exitt", &exit::exitt);
