#pragma once

#include <string>

// Seconds with two decimals, as the on-foot timers show them ("59.98").
std::string TimerText(float seconds);
