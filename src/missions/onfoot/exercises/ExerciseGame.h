#pragma once

#include <string>

#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

class GameManager;

// The effort bar of the exercise games: it drains each frame (not each second, so it empties
// faster at higher frame rates) and rises with each tap.
namespace effort {

inline constexpr float kStart = 0.3f;
inline constexpr float kFull = 0.95f;

void Drain(engine::Image& bar, double dt);
void Tap(engine::Image& bar, double dt);

// Sets `trigger` on the animation state machine of `character`.
void Cue(engine::SceneObject& character, const std::string& trigger);

// The GameManager on `holder`; a missing one ends the step.
GameManager& GameOn(engine::SceneObject& holder);

}  // namespace effort
