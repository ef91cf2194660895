#pragma once

#include <vector>

#include "platform/media/Camera.h"
#include "platform/scene/Component.h"

// View distances of its camera: `defaultDistance` for the far clip and every layer, and up to
// four render layers with a distance of their own.
class CameraCulling : public engine::Component {
 public:
  float defaultDistance = 1000;
  int LayerID1 = 0;
  int LayerID2 = 0;
  int LayerID3 = 0;
  int LayerID4 = 0;
  float LayerDistance1 = 300;
  float LayerDistance2 = 300;
  float LayerDistance3 = 300;
  float LayerDistance4 = 300;

  void start();

 private:
  friend struct engine::Registration<CameraCulling>;

  std::vector<float> LayerIndex = std::vector<float>(engine::Camera::kLayerCount, 0.0f);
};
