/*
 * Schedules the object's destruction once at start, so no countdown has to run in an update.
 */
#include "missions/driving/roadevents/Lookat.h"

#include "platform/scene/Engine.h"

void Lookat::start() { engine().destroy(object(), destroytime); }

template <>
const engine::Registered engine::Registration<Lookat>::registered =
    engine::register_component<Lookat>("Lookat")
        .field("destroytime", &Lookat::destroytime)
        .field("head", &Lookat::head);
