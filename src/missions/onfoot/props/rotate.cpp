/*
 * Adds a turn about y on each update, scaled by frame time: a `speed` of 90 and a 0.02 s frame
 * give 1.8 degrees. A negative `speed` turns the other way.
 */
#include "missions/onfoot/props/rotate.h"

#include "platform/scene/Engine.h"

void rotate::update() {
  const auto step = static_cast<float>(engine().time().delta_time()) * static_cast<float>(speed);
  object().transform().rotate({0, step, 0});
}

template <>
const engine::Registered engine::Registration<rotate>::registered =
    engine::register_component<rotate>("rotate").field("speed", &rotate::speed);
