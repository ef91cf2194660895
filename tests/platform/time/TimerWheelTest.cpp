#include <gtest/gtest.h>

#include <vector>

#include "platform/time/TimerWheel.h"

namespace engine {
namespace {

// Drives a wheel at 60 fps and reports the frame on which each timer came due.
std::vector<int> due_frames(const std::vector<double>& dues, int frames) {
  TimerWheel wheel;
  for (std::uint32_t i = 0; i < dues.size(); ++i) wheel.push({dues[i], i, 1});
  std::vector<int> at(dues.size(), -1);
  std::vector<TimerWheel::Timer> out;
  for (int f = 0; f <= frames; ++f) {
    out.clear();
    wheel.take_due(f / 60.0, 1e-6, out);
    for (const auto& t : out) at[t.slot] = f;
  }
  return at;
}

TEST(TimerWheel, TimersComeDueOnTheirFrameNearOrFar) {
  // Within the window, past it (held back in the heap), overdue, and "never".
  const std::vector<double> dues = {0.5, 1.0, 7.99, 8.5, 30.0, -1.0, 1e300};
  const std::vector<int> frames = due_frames(dues, 60 * 31);
  EXPECT_EQ(frames, (std::vector<int>{30, 60, 480, 510, 1800, 0, -1}));
}

TEST(TimerWheel, KeepsInsertionOrderWithinASlotAndCountsWhatIsLeft) {
  TimerWheel wheel;
  wheel.push({0.1001, 0, 1});
  wheel.push({0.1000, 1, 1});
  wheel.push({0.2, 2, 1});
  std::vector<TimerWheel::Timer> out;
  wheel.take_due(0.1001, 0, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].slot, 0u);
  EXPECT_EQ(out[1].slot, 1u);
  EXPECT_EQ(wheel.size(), 1u);
  out.clear();
  wheel.take_due(100.0, 0, out);  // a long jump takes everything at once
  EXPECT_EQ(out.size(), 1u);
  EXPECT_EQ(wheel.size(), 0u);
}

}  // namespace
}  // namespace engine
