#pragma once

#include "platform/media/Animator.h"
#include "platform/scene/Component.h"
#include "platform/time/Sequence.h"

// Sets the trigger "a" on its character 5 s after the scene starts.
class teacheranim : public engine::Component {
 public:
  void start();

 private:
  friend struct engine::Registration<teacheranim>;

  engine::Sequence Cue();

  engine::Ref<engine::Animator> anim;
};
