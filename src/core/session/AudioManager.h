#pragma once

#include <memory>

#include "platform/media/AudioSource.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

// The scene's sound player: named clips played once on the effects source.
class AudioManager : public engine::Component {
 public:
  // The last sound player whose scene started.
  static engine::Shared<AudioManager> instance;

  engine::Ref<engine::AudioSource> SoundManagerSource;
  engine::Ref<engine::AudioSource> MusicManagerSource;
  std::shared_ptr<engine::AudioClip> Click;
  std::shared_ptr<engine::AudioClip> Win;
  std::shared_ptr<engine::AudioClip> Lose;
  std::shared_ptr<engine::AudioClip> popUpSound;
  std::shared_ptr<engine::AudioClip> TaskSound;
  std::shared_ptr<engine::AudioClip> correct;
  std::shared_ptr<engine::AudioClip> wrong;

  void start();
  void PlaySound(std::shared_ptr<engine::AudioClip> ac);
};
