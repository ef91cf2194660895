#pragma once

#include <cstdint>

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

  // Adds `amount` (a spend when negative) to the stored balance, read afresh so that a write
  // made earlier in the frame is never overwritten, and returns the new balance. A holder of
  // the active scene shows it at once; without one the store alone changes.
  static int add_money(std::int64_t amount);
};
