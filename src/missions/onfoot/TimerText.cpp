/*
 * Formats through snprintf, which rounds to the nearest hundredth: 59.976 gives "59.98".
 */
#include "missions/onfoot/TimerText.h"

#include <cstdio>

std::string TimerText(float seconds) {
  // Even the largest float needs only 39 digits before the point, so the text fits.
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(seconds));
  return text;
}
