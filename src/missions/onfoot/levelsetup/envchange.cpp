/*
 * Switches `env` on before it hides `preenv`, once at start, so both are active for a moment
 * within the call.
 */
#include "missions/onfoot/levelsetup/envchange.h"

void envchange::start() {
  env->set_active(true);
  preenv->set_active(false);
}

template <>
const engine::Registered engine::Registration<envchange>::registered =
    engine::register_component<envchange>("envchange")
        .field("env", &envchange::env)
        .field("preenv", &envchange::preenv);
