#pragma once

#include <cstdint>
#include <limits>

// Balance arithmetic: stored balances are 32-bit, so a sum is taken wide and kept within the
// int range (a balance tops out at 2,147,483,647 instead of wrapping to a debt).
inline int capped_sum(int balance, std::int64_t amount) {
  const std::int64_t sum = std::int64_t{balance} + amount;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}
