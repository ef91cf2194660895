/*
 * Records the picked difficulty and moves on to the "Loading" scene.
 */
#include "progression/selectmode.h"

#include "platform/scene/Engine.h"
#include "progression/PrefKeys.h"

engine::Shared<selectmode> selectmode::instance;

void selectmode::start() {
  instance = this;
  // Picks up the choice stored on an earlier visit; with none stored, speed becomes 0, which is
  // none of the three difficulties.
  speed = pref::get(pref::kClowns);
}

void selectmode::choose(int difficulty) {
  speed = difficulty;
  pref::set(pref::kClowns, difficulty);
  engine().load_scene("Loading");
}

template <>
const engine::Registered engine::Registration<selectmode>::registered =
    engine::register_component<selectmode>("selectmode")
        .field("speed", &selectmode::speed)
        .method("easy", &selectmode::easy)
        .method("medium", &selectmode::medium)
        .method("difficult", &selectmode::difficult);
