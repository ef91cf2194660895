#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one seedable source of random numbers. The mapping from the generator's output to a
// range is our own, so a seed gives the same numbers with every standard library.
class Random {
 public:
  explicit Random(std::uint32_t seed = 1) : generator_(seed) {}
  void seed(std::uint32_t seed) { generator_.seed(seed); }

  // An integer in [min, max); min when the range is empty.
  int range(int min, int max);
  // A float in [min, max], both ends included.
  float range(float min, float max);
  // A float in [0, 1].
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937 generator_;
};

}  // namespace engine
