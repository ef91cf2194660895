#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/RigidBody.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// The course's follow camera: stays `distance` behind and `height` above a pivot on the target,
// turning after it faster the faster the vehicle goes. When its scene starts it applies the
// stored resolution, and loads the scene once more so that everything starts at that size.
class SmoothFollow : public engine::Component {
 public:
  engine::PlacementRef target;  // the object tagged "Player" when unset
  float distance = 10;
  float height = 5;
  float heightDamping = 2;
  float rotationDamping = 3;  // set every frame from the vehicle's speed
  glm::vec3 offset{0.0f};     // in the target's heading frame

  void start();
  void late_update();

 private:
  friend struct engine::Registration<SmoothFollow>;

  engine::Sequence SetUp();

  // The follow camera that keeps the reload rule for the scene in play; a second one in the same
  // scene leaves it alone, or each would undo the other's mark and the scene would reload forever.
  static engine::Ref<SmoothFollow> reloader;

  engine::Ref<engine::RigidBody> CarRigidBody;
};
