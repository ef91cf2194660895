/*
 * Registers WaypointNavigation and its two references as scene fields; the component has no
 * per-frame step of its own.
 */
#include "platform/motion/WaypointNavigation.h"

namespace engine {

template <>
const Registered Registration<WaypointNavigation>::registered =
    register_component<WaypointNavigation>("WaypointNavigation")
        .field("playerCamera", &WaypointNavigation::player_camera)
        .field("player", &WaypointNavigation::player);

}  // namespace engine
