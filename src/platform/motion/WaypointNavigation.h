#pragma once

#include "platform/media/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// The minimap's waypoint navigation: it only needs to know whose view and whose placement it
// follows. Nothing is drawn headless.
class WaypointNavigation : public Component {
 public:
  Ref<Camera> player_camera;
  PlacementRef player;
};

}  // namespace engine
