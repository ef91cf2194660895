#include "core/triggers/exit1.h"

#include "platform/scene/Engine.h"

void exit1::exitt() {
  object().set_active(false);
  engine().time().set_time_scale(1);
}

static const auto registration =
    engine::register_component<exit1>("exit1").method("exitt", &exit1::exitt);
