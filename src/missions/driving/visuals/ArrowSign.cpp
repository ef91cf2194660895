/*
 * Scrolls a texture by setting its offset from the game time on every frame, on the renderer that
 * start looks up.
 */
#include "missions/driving/visuals/ArrowSign.h"

#include "platform/scene/Engine.h"

void ArrowSign::start() { Plane = get_component<engine::Renderer>(); }

void ArrowSign::update() {
  // Taken from the total time, not added up per frame, so the frame rate cannot change the speed:
  // at -1 the offset after 2.5 s is -2.5.
  const auto offset = static_cast<float>(engine().time().time() * scrollSpeed);
  Plane->own_material().main_texture_offset = {offset, 0.0f};
}

template <>
const engine::Registered engine::Registration<ArrowSign>::registered =
    engine::register_component<ArrowSign>("ArrowSign")
        .field("Plane", &ArrowSign::Plane, engine::Private)
        .field("scrollSpeed", &ArrowSign::scrollSpeed);
