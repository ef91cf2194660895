#pragma once

#include <cstdint>

#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"

class ItemManager;

enum class AwardItem : std::int32_t { CoinAward = 0, FualAward = 1 };

// A one-time pick-up of a driving course: coins or a full tank for the player, then it is gone.
class AwardTrigger : public engine::Component {
 public:
  AwardItem itemType = AwardItem::CoinAward;
  int awardScore = 100;
  bool playAudio = false;
  engine::Ref<engine::AudioSource> awardAudioSource;

  void start();
  void on_trigger_enter(engine::Collider& other);

 private:
  friend struct engine::Registration<AwardTrigger>;

  engine::Ref<ItemManager> manager;
  // The object goes at the end of the frame, but a body with several colliders can enter it once
  // per collider before then; it pays only the first time.
  bool taken = false;
};
