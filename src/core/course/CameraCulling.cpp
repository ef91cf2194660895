/*
 * Builds one table of view distances, indexed by render layer, and hands it to the camera on the
 * same object when the scene starts. The table begins at the default distance throughout, and the
 * four layer fields then overwrite their own entries. The fields are read only in start, so
 * changing them later does not alter the camera.
 */
#include "core/course/CameraCulling.h"

#include <string>
#include <utility>

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

void CameraCulling::start() {
  engine::Camera* camera = object().get_component<engine::Camera>();
  if (!camera) throw engine::MissingReference("no camera on " + object().path());
  camera->far_clip_plane = defaultDistance;
  LayerIndex.assign(engine::Camera::kLayerCount, defaultDistance);
  // In order, so that a layer listed twice takes the later distance.
  const std::pair<int, float> own[] = {{LayerID1, LayerDistance1},
                                       {LayerID2, LayerDistance2},
                                       {LayerID3, LayerDistance3},
                                       {LayerID4, LayerDistance4}};
  // With the fields' initial values all four entries name layer 0, which ends at LayerDistance4
  // (300) while layers 1 to 31 keep 1000.
  for (const auto& [layer, distance] : own) {
    // The layer becomes a vector index below, so a number outside the table must be dropped here;
    // the remaining entries still apply.
    if (layer < 0 || layer >= engine::Camera::kLayerCount) {
      engine().log().warning("CameraCulling: layer " + std::to_string(layer) +
                             " is not a render layer (0 to 31); its distance is skipped");
      continue;
    }
    LayerIndex[static_cast<std::size_t>(layer)] = distance;
  }
  camera->set_layer_cull_distances(LayerIndex);
}

template <>
const engine::Registered engine::Registration<CameraCulling>::registered =
    engine::register_component<CameraCulling>("CameraCulling")
        .field("LayerIndex", &CameraCulling::LayerIndex, engine::Private)
        .field("defaultDistance", &CameraCulling::defaultDistance)
        .field("LayerID1", &CameraCulling::LayerID1)
        .field("LayerID2", &CameraCulling::LayerID2)
        .field("LayerID3", &CameraCulling::LayerID3)
        .field("LayerID4", &CameraCulling::LayerID4)
        .field("LayerDistance1", &CameraCulling::LayerDistance1)
        .field("LayerDistance2", &CameraCulling::LayerDistance2)
        .field("LayerDistance3", &CameraCulling::LayerDistance3)
        .field("LayerDistance4", &CameraCulling::LayerDistance4);
