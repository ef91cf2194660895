#include "progression/USplash.h"

#include "platform/media/Animator.h"
#include "platform/scene/SceneObject.h"

void USplash::on_enable() { Play("Show"); }

void USplash::Hide() { start_sequence(HideAnimation()); }

engine::Sequence USplash::HideAnimation() {
  Play("Hide");
  if (HideTime > 0) co_await engine::wait_seconds(HideTime);
  object().set_active(false);
}

// The animations are the panel's look: a panel without an animator shows and hides plainly.
void USplash::Play(const char* state) {
  if (auto* animator = get_component<engine::Animator>()) animator->play(state);
}

template <>
const engine::Registered engine::Registration<USplash>::registered =
    engine::register_component<USplash>("USplash")
        .field("HideTime", &USplash::HideTime)
        .method("Hide", &USplash::Hide);
