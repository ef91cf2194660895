#pragma once

#include <string>

// Times of the driving courses, as the course HUD, its finish panel and the level select
// screen show them.
namespace course {

// An elapsed time in seconds, its whole minutes and whole seconds (0 to 59), and its text.
struct Elapsed {
  float guiTime = 0;
  float minutes = 0;
  float seconds = 0;
  std::string text;
};
Elapsed elapsed(double seconds);

// A number as plain decimal text: whole values without a fraction ("7", "12"), others in the
// shortest form that reads back the same ("7.5").
std::string number_text(float value);

// "mm:ss": the minutes as a number and the seconds rounded down, each with a "0" in front when
// below 10 (3 min 7 s give "03:07", 12 min 4 s "12:04", 125 min "125:00").
std::string clock_text(float minutes, float seconds);

}  // namespace course
