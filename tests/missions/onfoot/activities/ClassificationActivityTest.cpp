/*
 * Checks that PresentationOrder gives a permutation of 1 to count, by sorting the result and
 * comparing it with the plain sequence. Which order the items came in is not checked, so a new way
 * of drawing them would still pass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "missions/onfoot/activities/ClassificationActivity.h"
#include "platform/scene/Random.h"

namespace {

// Every item is shown exactly once, whatever the count and the draws.
TEST(PresentationOrder, HoldsEachItemExactlyOnce) {
  for (int count : {1, 2, 8, 40}) {
    for (std::uint32_t seed : {1u, 2u, 7u, 12345u}) {
      engine::Random random(seed);
      std::vector<int> order = PresentationOrder(count, random);
      std::vector<int> expected(static_cast<std::size_t>(count));
      std::iota(expected.begin(), expected.end(), 1);
      std::sort(order.begin(), order.end());
      EXPECT_EQ(order, expected) << count << " items, seed " << seed;
    }
  }
}

TEST(PresentationOrder, NoItemsGiveAnEmptyOrder) {
  engine::Random random(1);
  // A negative count reads as no items, not as an error.
  EXPECT_TRUE(PresentationOrder(0, random).empty());
  EXPECT_TRUE(PresentationOrder(-3, random).empty());
}

}  // namespace
