#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

// The bath routine, one button a step: shampoo, then soap, then the towel, and round again.
// Each frame only the current step's button can be pressed; `Onclick1` does the current step.
class OnclickBoutton : public engine::Component {
 public:
  static engine::Shared<OnclickBoutton> InstanceClick;

  engine::Ref<engine::SceneObject> Soap;
  engine::Ref<engine::SceneObject> Shampo;
  engine::Ref<engine::SceneObject> Towel;
  engine::Ref<engine::SceneObject> BtnMenuPanel;
  engine::Ref<engine::Button> SoapBtn;
  engine::Ref<engine::Button> ShampoBtn;
  engine::Ref<engine::Button> TowelBtn;
  float checker = 0;

  void start();
  void update();

  void Onclick1();
  void PickShmpo();
  void PickSoap();
  void PickTowel();
};
