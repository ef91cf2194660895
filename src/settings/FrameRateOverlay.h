#pragma once

#include <string>

#include "platform/scene/Component.h"

// What the two frame-rate overlays share: whether they are wanted, the smoothing of the frame
// time and the text they draw.
namespace frame_rate {

// Enables `overlay` exactly when the stored "ShowFPS" is on; a disabled one neither measures
// nor draws.
void EnableAsStored(engine::Component& overlay);

// Moves the smoothed frame time a tenth of the way towards this frame's.
void Smooth(float& deltaTime, double frame_time);

// "16.7 ms (60 fps)"; a frame time of 0 shows an infinite rate.
std::string Text(float deltaTime);

}  // namespace frame_rate
