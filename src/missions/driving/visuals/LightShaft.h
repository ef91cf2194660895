#pragma once

#include "platform/media/Renderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Sequence.h"

class LightManager;

// A beam of light that shows from afar and fades away as the camera comes near: while its
// renderer is seen, its tint's alpha moves toward 1 beyond `startDistance` of its target and
// toward 0 within it, `fadeSpeed` per second. The tint is written to the renderer's own
// material, so other shafts drawn with the same asset keep theirs.
class LightShaft : public engine::Component {
 public:
  engine::PlacementRef target;
  engine::Ref<LightManager> manager;  // not read
  float startDistance = 0;
  float fadeSpeed = 0;  // alpha per second
  float distance = 0;   // last measured
  engine::Ref<engine::Renderer> mr;
  bool canCompute = false;  // while its renderer is seen

  void start();
  void update();
  void on_became_visible();
  void on_became_invisible();

 private:
  engine::Sequence TargetMainCamera();
};
