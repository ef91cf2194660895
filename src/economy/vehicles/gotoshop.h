#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

// The garage's two views: home (its camera and close control) and the vehicle view (its
// camera and the paging buttons, which the vehicle screen enables and disables).
class gotoshop : public engine::Component {
 public:
  static engine::Shared<gotoshop> instance;

  engine::Ref<engine::SceneObject> shopcam;
  engine::Ref<engine::SceneObject> sendcam;
  engine::Ref<engine::SceneObject> nxt;
  engine::Ref<engine::SceneObject> prv;
  engine::Ref<engine::SceneObject> cros;
  engine::Ref<engine::Button> nxtt;
  engine::Ref<engine::Button> prvv;

  void start();

  void shopon();
  void homeon();
  void crossoff();
  void nxton();
  void nxtoff();
  void prvon();
  void prvoff();
};
