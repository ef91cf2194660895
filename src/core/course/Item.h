#pragma once

#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

// A collectable of a driving course. Once taken it comes back after kReturnSeconds.
class Item : public engine::Component {
 public:
  static constexpr double kReturnSeconds = 10;

  bool taken = false;
  int score = 1;

  // Marks the item taken and starts its return.
  void Take();

 private:
  engine::Sequence Return();
};
