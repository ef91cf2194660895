#pragma once

#include "platform/media/Animator.h"
#include "platform/motion/NavAgent.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// A character that walks once to its goal; switched on by startNavmesh when play starts.
class NM_MoveToDes : public engine::Component {
 public:
  engine::PlacementRef goal;

  void start();
  void update();

 private:
  friend struct engine::Registration<NM_MoveToDes>;

  engine::Ref<engine::NavAgent> agent;
  engine::Ref<engine::Animator> anim;
};
