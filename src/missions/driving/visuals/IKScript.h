#pragma once

#include "platform/media/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// Lets an animation blend the left hand onto a fixed point: in each limb-placement pass the
// hand reaches for `LHandPos1` with the weight the animation keeps in its float parameter
// "LHandWeight".
class IKScript : public engine::Component {
 public:
  engine::Ref<engine::Animator> animator;  // its own, once the scene starts
  engine::PlacementRef LHandPos1;
  float LHandWeight = 0;

  void start();
  void on_animator_ik(int layer);
};
