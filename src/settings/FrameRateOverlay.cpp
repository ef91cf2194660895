/*
 * Holds the state-free helpers of the overlays; each overlay passes in its own deltaTime, which
 * Smooth changes and Text formats.
 */
#include "settings/FrameRateOverlay.h"

#include <cmath>
#include <cstdio>

#include "progression/PrefKeys.h"

namespace frame_rate {

namespace {

constexpr float kSmoothing = 0.1f;

// Fixed decimals, halves rounded away from zero.
std::string Fixed(float value, int decimals) {
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (std::isnan(value)) return "NaN";
  // Rounding before printing settles the ties: 2.5 with no decimals gives "3", where printf alone
  // would commonly give "2".
  const double scale = std::pow(10.0, decimals);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::round(value * scale) / scale);
  return text;
}

}  // namespace

void EnableAsStored(engine::Component& overlay) {
  overlay.set_enabled(pref::is_yes(pref::kShowFPS));
}

void Smooth(float& deltaTime, double frame_time) {
  // From 0, steady frames of 0.02 s give 0.002, then 0.0038, so the rate shown starts near 500 and
  // sinks towards 50.
  deltaTime += (static_cast<float>(frame_time) - deltaTime) * kSmoothing;
}

std::string Text(float deltaTime) {
  return Fixed(deltaTime * 1000.0f, 1) + " ms (" + Fixed(1.0f / deltaTime, 0) + " fps)";
}

}  // namespace frame_rate
