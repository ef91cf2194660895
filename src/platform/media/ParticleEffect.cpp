/*
 * Tracks whether an effect is playing with a window on scaled time, opened by play() and closed by
 * stop() or by disabling. The answer is worked out from the clock on each call.
 */
#include "platform/media/ParticleEffect.h"

#include "platform/scene/Engine.h"

namespace engine {

template <>
const Registered Registration<ParticleEffect>::registered =
    register_component<ParticleEffect>("ParticleEffect")
        .field("duration", &ParticleEffect::duration)
        .field("playOnStart", &ParticleEffect::play_on_start)
        .field("loop", &ParticleEffect::loop)
        .property("playing", &ParticleEffect::is_playing, &ParticleEffect::set_playing, State)
        .method("Play", &ParticleEffect::play)
        .method("Stop", &ParticleEffect::stop);

void ParticleEffect::start() {
  if (play_on_start) play();
}

void ParticleEffect::on_disable() { window_.stop(); }

void ParticleEffect::play() {
  if (!active_and_enabled()) return;
  const GameTime& time = engine().time();
  window_.start(time.time(), duration, time.frame_count());
}

void ParticleEffect::stop() { window_.stop(); }

bool ParticleEffect::is_playing() const {
  const GameTime& time = engine().time();
  return window_.playing(time.time(), time.frame_count(), loop);
}

// An effect already playing is left alone, since play() would start its duration over: set to true
// 3 seconds into 5, it still ends at 5.
void ParticleEffect::set_playing(bool playing) {
  if (!playing) {
    stop();
  } else if (!is_playing()) {
    play();
  }
}

}  // namespace engine
