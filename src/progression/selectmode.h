#pragma once

#include "platform/scene/Component.h"

// The difficulty screen. The chase of the on-foot levels reads and writes `speed` through the
// shared instance.
class selectmode : public engine::Component {
 public:
  // The last difficulty screen that started; not cleared when its scene ends.
  static engine::Shared<selectmode> instance;

  int speed = 0;  // 2 easy, 3 medium, 4 difficult; 0 when never chosen

  void start();
  void easy() { choose(2); }
  void medium() { choose(3); }
  void difficult() { choose(4); }

 private:
  void choose(int difficulty);
};
