/*
 * Turns play requests into a busy window on the unscaled clock and a report to the AudioService.
 * play() does both, while a one-shot only reports and so leaves playing() as it was. Stopping or
 * disabling the source closes the window, but a play already counted stays counted.
 */
#include "platform/media/AudioSource.h"

#include "platform/media/AudioService.h"
#include "platform/scene/Engine.h"

namespace engine {

template <>
const Registered Registration<AudioSource>::registered =
    register_component<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("playOnStart", &AudioSource::play_on_start)
        .field("loop", &AudioSource::loop)
        .field("volume", &AudioSource::volume)
        .property("playing", &AudioSource::playing, &AudioSource::set_playing, State)
        .method("Play", &AudioSource::play)
        .method("PlayOneShot", &AudioSource::play_one_shot)
        .method("Stop", &AudioSource::stop)
        .method("PlayClipAtPoint", &AudioSource::play_clip_at_point);

void AudioSource::start() {
  if (play_on_start) play();
}

void AudioSource::on_disable() { window_.stop(); }

bool AudioSource::can_play(const AudioClip& sound) const {
  if (active_and_enabled()) return true;
  engine().log().warning("AudioSource on " + object().path() + " is disabled: " + sound.name +
                         " not played");
  return false;
}

void AudioSource::play() {
  // The null test comes first because can_play reads the clip's name for its warning.
  if (!clip || !can_play(*clip)) return;
  Engine& e = engine();
  window_.start(e.time().unscaled_time(), clip->length, e.time().frame_count());
  e.service<AudioService>().record_play(*clip, &object(), false);
}

void AudioSource::play_one_shot(const std::shared_ptr<AudioClip>& one_shot) {
  if (!one_shot || !can_play(*one_shot)) return;
  engine().service<AudioService>().record_play(*one_shot, &object(), true);
}

void AudioSource::stop() { window_.stop(); }

bool AudioSource::playing() const {
  const GameTime& time = engine().time();
  return window_.playing(time.unscaled_time(), time.frame_count(), loop);
}

// Setting true on a source already playing leaves its window alone, where play() would restart it
// and count the clip again. A disabled source is passed over here, before can_play could log a
// warning.
void AudioSource::set_playing(bool playing) {
  if (!playing) {
    stop();
  } else if (!this->playing() && active_and_enabled()) {
    play();
  }
}

// Where it is heard makes no difference headless.
void AudioSource::play_clip_at_point(const std::shared_ptr<AudioClip>& sound, const glm::vec3&) {
  if (sound) Engine::current().service<AudioService>().record_play(*sound, nullptr, true);
}

}  // namespace engine
