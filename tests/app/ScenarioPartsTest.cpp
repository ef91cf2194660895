/*
 * Covers the named parts that divide a scenario: reading them and their mistakes, cutting a
 * scenario off at the end of one part, and listing them. Texts are parsed from memory under the
 * name s.yaml, which the expected messages carry. end_with_part changes the scenario it is given,
 * shortening both its run time and its steps, and it works in frames, so the frame rate has to be
 * set before the call.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Scenario.h"
#include "ScenarioParts.h"
#include "support/ScenarioText.h"

namespace app {
namespace {

using engine::LoadError;

Scenario parse(const std::string& text) { return testing::parse_scenario(text); }

// Lines and columns count from 1 and point at the offending item: in "  - {at: 1, part: level1}"
// the value starts at column 19. Order and uniqueness are checked across steps, so those errors
// point at the later part.
TEST(ScenarioParts, EveryMistakeNamesItsLineAndColumn) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"steps:\n  - {at: 1, part: level1}",
       "s.yaml:2:19: expected a part {name: WORD, title: TEXT} (a map), found 'level1'"},
      {"steps:\n  - {at: 1, part: {title: Level 1}}",
       "s.yaml:2:19: a part {name: WORD, title: TEXT} needs 'name'"},
      {"steps:\n  - {at: 1, part: {name: level 1}}",
       "s.yaml:2:26: expected a part name of letters, digits, '-' and '_', found 'level 1'"},
      {"steps:\n  - {at: 1, part: {name: ''}}", "s.yaml:2:26: expected a part name"},
      {"steps:\n  - {at: 1, part: {name: a, title: [x]}}",
       "s.yaml:2:36: expected a text, found a list"},
      {"steps:\n  - {at: 1, part: {name: a}, press: /A}",
       "s.yaml:2:30: a step does one thing: it already has 'part', so 'press' needs a step"},
      {"steps:\n  - {at: 2, part: {name: a}}\n  - {at: 1, part: {name: b}}",
       "s.yaml:3:10: the part 'b' must start after the part 'a' before it, which starts at 2 s"},
      {"steps:\n  - {at: 2, part: {name: a}}\n  - {at: 2, part: {name: b}}",
       "s.yaml:3:10: the part 'b' must start after the part 'a'"},
      {"steps:\n  - {at: 1, part: {name: a}}\n  - {at: 2, part: {name: a}}",
       "s.yaml:3:26: a second part 'a': part names are unique, and the first is at line 2"},
      {"steps:\n  - {at: 1, jump: /A}",
       "s.yaml:2:13: unknown action 'jump' (expected one of: press, down, up, key_down,"},
  };
  for (const auto& c : cases) {
    // Stays as it is if the text is accepted, which then fails the comparison with a readable
    // message.
    std::string error = "no error";
    try {
      parse(c.text);
    } catch (const LoadError& e) {
      error = e.what();
    }
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // expected texts may therefore stop short of the full message.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n  gave: " << error;
  }
}

TEST(ScenarioParts, StepsBetweenPartsBelongToTheEarlierOne) {
  const Scenario s = parse(
      "steps:\n"
      "  - {at: 0, part: {name: splash, title: The splash}}\n"
      "  - {at: 1, show: /A}\n"
      "  - {at: 7.5, part: {name: garage}}\n"
      "  - {at: 8, hide: /A}\n");
  // The pointers lead into the scenario's own steps, so s must stay alive and unchanged while they
  // are used.
  const std::vector<const Step*> parts = s.parts();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0]->part->name, "splash");
  EXPECT_EQ(parts[0]->part->title, "The splash");
  EXPECT_EQ(parts[0]->line, 2);
  EXPECT_DOUBLE_EQ(parts[1]->at, 7.5);
  EXPECT_EQ(parts[1]->part->title, "");
  // A part keeps its place among the other steps, here the third, but carries neither an action
  // nor an expectation.
  EXPECT_EQ(s.steps[2].kind, "part");
  EXPECT_FALSE(s.steps[2].action || s.steps[2].expectation);
  EXPECT_DOUBLE_EQ(s.run_seconds(), 9.0) << "a part step is a step like any other";
}

// A part ends on the frame before the next part's, at any rate; two parts that share a frame at
// a low rate leave the earlier one that frame, and the steps after its end are left out.
TEST(ScenarioParts, APartEndsOnTheFrameBeforeTheNext) {
  const std::string text =
      "run: 3\n"
      "steps:\n"
      "  - {at: 0, part: {name: a}}\n"
      "  - {at: 0.5, show: /A}\n"
      "  - {at: 0.96, part: {name: b}}\n"
      "  - {at: 0.96, show: /B}\n"
      "  - {at: 1, part: {name: c}}\n"
      "  - {at: 1, show: /C}\n"
      "  - {at: 2, show: /D}\n";
  // Part b starts at 0.96 s. At 60 fps that is 57.6 frames, so frame 58, and a ends on 57; at 20
  // fps it is 19.2, so frame 20, and a ends on 19. Part c starts at 1 s, which at 20 fps is frame
  // 20 as well, so b keeps that frame but not c's steps. The last part has no successor and keeps
  // the whole run.
  const struct {
    const char* part;
    int fps;
    double run;         // seconds of run time left to play
    std::size_t steps;  // steps left
  } cases[] = {
      {"a", 60, 57.0 / 60, 2},    {"a", 20, 19.0 / 20, 2},
      {"b", 200, 199.0 / 200, 4}, {"b", 20, 1.0, 4},  // c falls on b's frame at 20 fps
      {"c", 60, 3.0, 7},          {"c", 20, 3.0, 7},
  };
  for (const auto& c : cases) {
    Scenario s = parse(text);
    // Has to come before end_with_part, which turns the parts' times into frames at this rate.
    s.fps = c.fps;
    const Part part = end_with_part(s, c.part);
    EXPECT_EQ(part.name, c.part);
    ASSERT_TRUE(s.run) << c.part << " at " << c.fps;
    EXPECT_DOUBLE_EQ(*s.run, c.run) << c.part << " at " << c.fps;
    EXPECT_EQ(s.steps.size(), c.steps) << c.part << " at " << c.fps;
  }
}

// Two different mistakes: z does not exist, while b does but starts at 3 s, after the run has
// ended at 2 s.
TEST(ScenarioParts, UnknownAndUnreachedPartsAreBadInput) {
  Scenario s = parse("run: 2\nsteps:\n  - {at: 0, part: {name: a}}\n  - {at: 3, part: {name: b}}");
  EXPECT_THROW(
      {
        try {
          end_with_part(s, "z");
        } catch (const BadInput& e) {
          EXPECT_STREQ(e.what(), "no part 'z' in s.yaml (parts: a, b)");
          // Thrown on so that EXPECT_THROW sees it; the inner catch is there only to check the
          // text.
          throw;
        }
      },
      BadInput);
  EXPECT_THROW(end_with_part(s, "b"), BadInput);
  Scenario none = parse("{}");
  try {
    end_with_part(none, "a");
    // Reached only when nothing was thrown, which would otherwise pass unnoticed.
    ADD_FAILURE() << "a scenario without parts has no part 'a'";
  } catch (const BadInput& e) {
    EXPECT_STREQ(e.what(), "no part 'a' in s.yaml (it has none)");
  }
}

// Names are padded to the longest, level10, and times are aligned right to the widest, 123.400. A
// part without a title ends its line after the unit, with no trailing spaces.
TEST(ScenarioParts, TheListAlignsNamesAndTimes) {
  std::ostringstream out;
  list_parts(parse("steps:\n"
                   "  - {at: 0, part: {name: splash, title: The splash}}\n"
                   "  - {at: 10.35, part: {name: level10}}\n"
                   "  - {at: 123.4, part: {name: a, title: The end}}\n"),
             out);
  EXPECT_EQ(out.str(),
            "splash     0.000 s  The splash\n"
            "level10   10.350 s\n"
            "a        123.400 s  The end\n");
  std::ostringstream empty;
  list_parts(parse("{}"), empty);
  EXPECT_EQ(empty.str(), "s.yaml has no parts\n");
}

}  // namespace
}  // namespace app
