#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/time/PlaybackWindow.h"

namespace engine {

// Plays clips. Headless, playing means only that the source counts as busy for the clip's
// length in unscaled time (audio does not slow down with the time scale), and that the clip
// is counted and put on the timeline by the AudioService.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool play_on_start = false;
  bool loop = false;
  float volume = 1;

  void start();
  void on_disable();

  // Restarts `clip` from its beginning. A null clip plays nothing; a disabled or inactive
  // source plays nothing and says so in the developer log.
  void play();
  // Plays `one_shot` over whatever is playing, without changing `clip` or playing().
  void play_one_shot(const std::shared_ptr<AudioClip>& one_shot);
  void stop();
  // While the clip started by play() has time left (until stop() when looping). A clip of
  // length 0 counts as playing until the end of the frame that started it.
  bool playing() const;
  // For scenarios and copies: true plays when the source is able to, false stops.
  void set_playing(bool playing);

  // A sound heard at a point of the world, with no source of its own.
  static void play_clip_at_point(const std::shared_ptr<AudioClip>& sound,
                                 const glm::vec3& position);

 private:
  bool can_play(const AudioClip& sound) const;

  PlaybackWindow window_;  // on unscaled time: audio is not slowed by the time scale
};

}  // namespace engine
