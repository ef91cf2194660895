/*
 * Lets go of the sky material whenever a scene ends.
 */
#include "platform/media/RenderSettings.h"

namespace engine {

RenderSettings::RenderSettings(Engine&) {}

void RenderSettings::scene_ending(Scene&) { sky_ = nullptr; }

}  // namespace engine
