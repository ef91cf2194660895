#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

// An elapsed-time display, "mm:ss" from the start of its scene.
class TimerUp : public engine::Component {
 public:
  engine::Ref<engine::Text> textField;

  void start();
  void update();

 private:
  friend struct engine::Registration<TimerUp>;

  float startTime = 0;
  float guiTime = 0;
  float minutes = 0;
  float seconds = 0;
  std::string textTime;
};
