/*
 * Fires one animation trigger from a sequence that waits 5 s, so start returns at once and the cue
 * comes a single time.
 */
#include "missions/onfoot/chase/teacheranim.h"

#include "platform/scene/SceneObject.h"

void teacheranim::start() {
  anim = get_component<engine::Animator>();
  start_sequence(Cue());
}

engine::Sequence teacheranim::Cue() {
  co_await engine::wait_seconds(5);
  anim->set_trigger("a");
}

template <>
const engine::Registered engine::Registration<teacheranim>::registered =
    engine::register_component<teacheranim>("teacheranim")
        .field("anim", &teacheranim::anim, engine::Private);
