#include "platform/motion/WaypointNavigation.h"

namespace engine {

static const auto registration = register_component<WaypointNavigation>("WaypointNavigation")
                                     .field("playerCamera", &WaypointNavigation::player_camera)
                                     .field("player", &WaypointNavigation::player);

}  // namespace engine
