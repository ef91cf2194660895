/*
 * Moves the effort bar and looks up the components that the exercise games need. A frame's drain
 * and a tap's gain both add a fixed step to a hundredth of the frame time.
 */
#include "missions/onfoot/exercises/ExerciseGame.h"

#include "core/session/GameManager.h"
#include "platform/media/Animator.h"

namespace effort {

namespace {

// At 60 frames a second the bar loses 0.01 through time and 0.003 through this step each second,
// so from 0.3 it empties in about 23 s.
constexpr float kDrainPerFrame = 0.00005f;
constexpr float kPerTap = 0.01f;

float Scaled(double dt) { return static_cast<float>(dt) / 100; }

}  // namespace

void Drain(engine::Image& bar, double dt) {
  bar.set_fill_amount(bar.fill_amount() - (Scaled(dt) + kDrainPerFrame));
}

void Tap(engine::Image& bar, double dt) {
  bar.set_fill_amount(bar.fill_amount() + Scaled(dt) + kPerTap);
}

void Cue(engine::SceneObject& character, const std::string& trigger) {
  auto* animator = character.get_component<engine::Animator>();
  if (!animator) throw engine::MissingReference("no Animator on " + character.path());
  animator->set_trigger(trigger);
}

GameManager& GameOn(engine::SceneObject& holder) {
  auto* game = holder.get_component<GameManager>();
  if (!game) throw engine::MissingReference("no GameManager on " + holder.path());
  return *game;
}

}  // namespace effort
