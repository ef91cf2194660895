#pragma once

#include <cstdint>

#include "platform/scene/Component.h"
#include "platform/time/PlaybackWindow.h"

namespace engine {

// A particle effect (smoke, sparks, confetti). Headless it is only playing or not: for
// `duration` seconds of scaled time after play(), or until stop() when looping.
class ParticleEffect : public Component {
 public:
  float duration = 5;
  bool play_on_start = true;
  bool loop = false;

  void start();
  void on_disable();

  // Restarts the effect; does nothing on an inactive or disabled one.
  void play();
  void stop();
  // A duration of 0 counts as playing until the end of the frame that started it.
  bool is_playing() const;
  // For scenarios and copies: true plays when the effect is able to, false stops.
  void set_playing(bool playing);

 private:
  PlaybackWindow window_;  // on scaled time
};

}  // namespace engine
