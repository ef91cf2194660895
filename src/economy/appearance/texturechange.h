#pragma once

#include <memory>
#include <vector>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

// A level's colour panels: the character's clothes in white, blue or purple, and a sofa in one
// of three materials, each behind a question panel. Nothing is stored.
class texturechange : public engine::Component {
 public:
  std::shared_ptr<engine::Material> ChanegMaterial;  // white
  std::shared_ptr<engine::Material> blue;
  std::shared_ptr<engine::Material> Purple;
  std::vector<engine::Ref<engine::SceneObject>> PlayerMaterial;
  engine::Ref<engine::SceneObject> colorpanel;
  engine::Ref<engine::SceneObject> mainpanel;
  engine::Ref<engine::SceneObject> hudmanager;
  std::shared_ptr<engine::Material> sofa1;
  std::shared_ptr<engine::Material> sofa2;
  std::shared_ptr<engine::Material> sofa3;
  std::vector<engine::Ref<engine::SceneObject>> sofamaterial;
  engine::Ref<engine::SceneObject> mainsofapanel;
  engine::Ref<engine::SceneObject> sofacolorpanel;

  void yesbtn();
  void nobtn();
  void donebtn();
  void white();
  void purple();
  void Bluee();
  void sofayes();
  void sofano();
  void sofadonebtn();
  void Sofa1();
  void Sofa2();
  void Sofa3();
};
