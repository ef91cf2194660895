/*
 * Tracks whether an effect is playing by comparing times rather than by counting down. play()
 * records the end time and the current frame, and is_playing() works out the answer from them
 * whenever it is asked.
 */
#include "ParticleEffect.h"

#include "Engine.h"

namespace engine {

namespace {
// Summed frame times drift by far less than this; an effect ending on a frame boundary ends
// there.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

static const auto registration =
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

void ParticleEffect::on_disable() { playing_ = false; }

void ParticleEffect::play() {
  if (!active_and_enabled()) return;
  const GameTime& time = engine().time();
  playing_ = true;
  ends_at_ = time.time() + duration;
  started_frame_ = time.frame_count();
}

void ParticleEffect::stop() { playing_ = false; }

bool ParticleEffect::is_playing() const {
  if (!playing_) return false;
  if (loop) return true;
  const GameTime& time = engine().time();
  // The frame test makes an effect of duration 0 count as playing during the frame it started in.
  // Started at 2.0 with duration 0.5, it has ended once the time reaches 2.5 less the epsilon.
  return time.frame_count() == started_frame_ || time.time() < ends_at_ - kTimeEpsilon;
}

// Setting true on an effect that is already playing keeps its end time, whereas play() would
// restart it.
void ParticleEffect::set_playing(bool playing) {
  if (!playing) {
    stop();
  } else if (!is_playing()) {
    play();
  }
}

}  // namespace engine
