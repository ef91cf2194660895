#pragma once

#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

// A panel of the splash sequence. When its object has an animator, the panel plays the "Show"
// state as it comes up and "Hide" as it goes; it goes out once the hide has played for
// `HideTime` seconds of scaled time.
class USplash : public engine::Component {
 public:
  float HideTime = 0.5f;

  void on_enable();
  // Starts the hide animation; the panel goes out at its end.
  void Hide();

 private:
  engine::Sequence HideAnimation();
  void Play(const char* state);
};
