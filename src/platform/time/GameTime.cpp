/*
 * Clamps the time scale and reports changes to the listener.
 */
#include "platform/time/GameTime.h"

namespace engine {

void GameTime::set_time_scale(double scale) {
  if (scale < 0) scale = 0;
  if (scale == time_scale_) return;
  // Stored first, so a listener calling time_scale() reads the new value.
  time_scale_ = scale;
  if (on_time_scale_) on_time_scale_(scale);
}

}  // namespace engine
