/*
 * Tables of times and their expected clock text, for elapsed time counted in seconds and for
 * stored minutes and seconds.
 */
#include <gtest/gtest.h>

#include "core/course/CourseClock.h"

namespace {

struct ElapsedCase {
  double seconds;
  float minutes;
  float whole_seconds;
  const char* text;
};

TEST(CourseClock, ElapsedTimeInWholeMinutesAndSeconds) {
  // Part seconds are dropped, not rounded, yet a sum that falls a hair short of a whole second
  // counts as that second. Minutes run on past an hour: 7530 s is 125 * 60 + 30.
  const ElapsedCase cases[] = {
      {0.0, 0, 0, "00:00"},
      {9.99, 0, 9, "00:09"},
      {59.9, 0, 59, "00:59"},
      {60.0, 1, 0, "01:00"},
      {75.3, 1, 15, "01:15"},
      {599.5, 9, 59, "09:59"},
      {600.0, 10, 0, "10:00"},
      {7530.0, 125, 30, "125:30"},
      // Sixty frames of 1/60 s add up to a hair below a second.
      {1.0 - 1e-12, 0, 1, "00:01"},
  };
  for (const ElapsedCase& c : cases) {
    SCOPED_TRACE(c.seconds);
    const course::Elapsed e = course::elapsed(c.seconds);
    EXPECT_EQ(e.minutes, c.minutes);
    EXPECT_EQ(e.seconds, c.whole_seconds);
    EXPECT_EQ(e.text, c.text);
  }
}

struct StoredCase {
  float minutes;
  float seconds;
  const char* text;
};

TEST(CourseClock, StoredTimeText) {
  // Each side is padded to two digits before the point, and part seconds are dropped, so 9.99
  // gives 09.
  const StoredCase cases[] = {
      {3, 7, "03:07"},
      {12, 4, "12:04"},
      {12, 40, "12:40"},
      {0, 0, "00:00"},
      {0, 9.99f, "00:09"},
      {0, 10, "00:10"},
      {100, 59, "100:59"},
      // Stored minutes are whole; any other value is shown as it is.
      {2.5f, 3, "02.5:03"},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(course::clock_text(c.minutes, c.seconds), c.text);
  }
}

}  // namespace
