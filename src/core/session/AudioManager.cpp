/*
 * Publishes the scene's sound player and plays clips handed to it, whether they come from its own
 * fields or from elsewhere.
 */
#include "core/session/AudioManager.h"

engine::Shared<AudioManager> AudioManager::instance;

// A later start replaces the earlier player here.
void AudioManager::start() { instance = this; }

// One-shot play overlaps whatever the effects source is already playing.
void AudioManager::PlaySound(std::shared_ptr<engine::AudioClip> ac) {
  // A clip left unassigned is skipped silently, so callers such as GameManager::PlayClick can pass
  // the field without checking it.
  if (!ac) return;
  SoundManagerSource->play_one_shot(ac);
}

template <>
const engine::Registered engine::Registration<AudioManager>::registered =
    engine::register_component<AudioManager>("AudioManager")
        .field("SoundManagerSource", &AudioManager::SoundManagerSource)
        .field("MusicManagerSource", &AudioManager::MusicManagerSource)
        .field("Click", &AudioManager::Click)
        .field("Win", &AudioManager::Win)
        .field("Lose", &AudioManager::Lose)
        .field("popUpSound", &AudioManager::popUpSound)
        .field("TaskSound", &AudioManager::TaskSound)
        .field("correct", &AudioManager::correct)
        .field("wrong", &AudioManager::wrong)
        .method("PlaySound", &AudioManager::PlaySound);
