#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

// The money holder: mirrors the stored money balance and shows it.
class playertexturechange : public engine::Component {
 public:
  // The last holder whose scene started; not cleared when that scene ends.
  static engine::Shared<playertexturechange> instance;

  int moneyAmount = 0;
  engine::Ref<engine::Text> moneyAmountText;
  engine::Ref<engine::Text> moneyAmountText1;

  void start();
  void update();
  void addamountbutton();
};
