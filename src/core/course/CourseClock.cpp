#include "core/course/CourseClock.h"

#include <array>
#include <charconv>
#include <cmath>

namespace course {

namespace {

// Frame times add up to a hair below a whole second (60 frames of 1/60 s); the engine's waits
// allow the same.
constexpr double kTimeEpsilon = 1e-6;

std::string padded(float value) {
  std::string text = number_text(value);
  return value < 10 ? "0" + text : text;
}

}  // namespace

Elapsed elapsed(double seconds) {
  const double t = seconds + kTimeEpsilon;
  Elapsed e;
  e.guiTime = static_cast<float>(seconds);
  e.minutes = static_cast<float>(std::floor(t / 60.0));
  e.seconds = static_cast<float>(std::floor(std::fmod(t, 60.0)));
  e.text = clock_text(e.minutes, e.seconds);
  return e;
}

std::string number_text(float value) {
  if (value == 0) return "0";  // also -0
  std::array<char, 32> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return error == std::errc() ? std::string(buffer.data(), end) : std::string("0");
}

std::string clock_text(float minutes, float seconds) {
  return padded(minutes) + ":" + padded(std::floor(seconds));
}

}  // namespace course
