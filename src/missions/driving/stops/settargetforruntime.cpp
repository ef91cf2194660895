/*
 * Makes its `targget` reachable through `instance`, from which the boarding stop takes the
 * walkers' destination at each step it holds.
 */
#include "missions/driving/stops/settargetforruntime.h"

engine::Shared<settargetforruntime> settargetforruntime::instance;

void settargetforruntime::start() { instance = this; }

template <>
const engine::Registered engine::Registration<settargetforruntime>::registered =
    engine::register_component<settargetforruntime>("settargetforruntime")
        .field("targget", &settargetforruntime::targget);
