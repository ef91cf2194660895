/*
 * Maps raw 32-bit generator draws onto integer and float ranges.
 */
#include "platform/scene/Random.h"

namespace engine {

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since max - min can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  // With a span of 3 the limit is 4294967295, so only the highest draw is repeated.
  std::uint64_t draw;
  do {
    draw = generator_();
  } while (draw >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::range(float min, float max) {
  const double unit = static_cast<double>(generator_()) / 4294967295.0;  // [0, 1]
  const double value = min + (static_cast<double>(max) - min) * unit;
  return static_cast<float>(value);
}

}  // namespace engine
