/*
 * Checks that adding a 64-bit amount to an int balance stops at the limits of int instead of
 * wrapping round.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "economy/shop/Balance.h"

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

TEST(Balance, SumsStayWithinTheIntRange) {
  struct Case {
    int balance;
    std::int64_t amount;
    int sum;
  };
  // Negating kMin needs 64 bits, since its magnitude is one more than kMax; added to 0, it is
  // capped to kMax.
  for (const Case c : {Case{100, 5000, 5100}, Case{5000, -3000, 2000}, Case{20, -20, 0},
                       Case{kMax - 10, 5000, kMax}, Case{kMax, 1, kMax}, Case{kMin + 3, -20, kMin},
                       Case{0, -std::int64_t{kMin}, kMax}, Case{kMax, -std::int64_t{kMax}, 0}}) {
    EXPECT_EQ(capped_sum(c.balance, c.amount), c.sum) << c.balance << " + " << c.amount;
  }
}

}  // namespace
