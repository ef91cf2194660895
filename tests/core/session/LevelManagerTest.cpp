#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

#include "core/session/LevelManager.h"
#include "core/session/ObjectiveManager.h"
#include "support/EngineTestSupport.h"

namespace {

struct TimerCase {
  float seconds_left;
  const char* running;  // shown each frame while the timer counts
  const char* reset;    // shown once when the scene starts
};

void PrintTo(const TimerCase& c, std::ostream* out) { *out << c.seconds_left << " s"; }

class TimerTextTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerTextTest, FormatsMinutesAndSeconds) {
  EXPECT_EQ(RunningTimerText(GetParam().seconds_left), GetParam().running);
  EXPECT_EQ(ResetTimerText(GetParam().seconds_left), GetParam().reset);
}

INSTANTIATE_TEST_SUITE_P(
    Times, TimerTextTest,
    ::testing::Values(TimerCase{125.4f, " 02 : 05", "2 : 5"}, TimerCase{9.5f, " 00 : 09", "0 : 9"},
                      TimerCase{70, " 01 : 10", "1 : 10"}, TimerCase{59.99f, " 00 : 59", "0 : 59"},
                      // The leading " 0" stays for ten minutes or more.
                      TimerCase{600, " 010 : 00", "10 : 0"},
                      // Minutes wrap at an hour.
                      TimerCase{3725, " 02 : 05", "2 : 5"},
                      // Truncation toward zero: the frame that ends the time shows zero.
                      TimerCase{-0.4f, " 00 : 00", "0 : 0"}, TimerCase{0, " 00 : 00", "0 : 0"},
                      // A time that is not a number reads as none left.
                      TimerCase{std::numeric_limits<float>::quiet_NaN(), " 00 : 00", "0 : 0"},
                      TimerCase{std::numeric_limits<float>::infinity(), " 00 : 00", "0 : 0"}));

TEST(TimerText, HugeTimesStayWithinTheirTwoFields) {
  for (float t : {3.0e38f, -3.0e38f, 2.2e9f}) {
    SCOPED_TRACE(t);
    EXPECT_LE(RunningTimerText(t).size(), std::string(" 0-59 : 0-59").size());
    EXPECT_LE(ResetTimerText(t).size(), std::string("-59 : -59").size());
  }
}

struct ObjectiveManagerTest : ::testing::Test {
  ObjectiveManagerTest() {
    objectives = &scene.create("Objectives").add_component<ObjectiveManager>();
    objectives->objectives = {{"A", "Drive to the school", 60, false},
                              {"", "", 0, false},
                              {"C", "Park the bus", -5, false}};
  }
  int not_found_lines() { return static_cast<int>(scene.engine.log().count("No Objective Found")); }

  engine::testing::TestScene scene;
  ObjectiveManager* objectives = nullptr;
};

TEST_F(ObjectiveManagerTest, ReadsRecordsInsideTheList) {
  EXPECT_EQ(objectives->getObjectivesCount(), 3);
  EXPECT_EQ(objectives->getObjectiveName(0), "A");
  EXPECT_EQ(objectives->getObjectiveDescription(0), "Drive to the school");
  EXPECT_FLOAT_EQ(objectives->getObjectiveTime(0), 60);
  EXPECT_EQ(not_found_lines(), 0);
}

TEST_F(ObjectiveManagerTest, MissingRecordsOrValuesGiveEmptyResultsAndADiagnostic) {
  struct Lookup {
    int index;
    std::string name, description;
    float time;
  };
  // Index 1 is empty, index 2 has no positive time; 3 and -1 are outside the list.
  for (const Lookup& c : {Lookup{1, "", "", 0}, Lookup{2, "C", "Park the bus", 0},
                          Lookup{3, "", "", 0}, Lookup{-1, "", "", 0}}) {
    SCOPED_TRACE(c.index);
    const int before = not_found_lines();
    EXPECT_EQ(objectives->getObjectiveName(c.index), c.name);
    EXPECT_EQ(objectives->getObjectiveDescription(c.index), c.description);
    EXPECT_FLOAT_EQ(objectives->getObjectiveTime(c.index), c.time);
    EXPECT_EQ(not_found_lines() - before, c.index == 2 ? 1 : 3);
  }
}

TEST_F(ObjectiveManagerTest, SetObjectiveOverwritesOneRecord) {
  objectives->setObjective(1, "B", "Pick up the children", 30);
  EXPECT_EQ(objectives->getObjectiveName(1), "B");
  EXPECT_EQ(objectives->getObjectiveDescription(1), "Pick up the children");
  EXPECT_FLOAT_EQ(objectives->getObjectiveTime(1), 30);
  EXPECT_EQ(objectives->getObjectiveName(0), "A");
  // Writing past the list ends the step; it is not a lookup, so no diagnostic is written.
  const int before = not_found_lines();
  EXPECT_THROW(objectives->setObjective(5, "X", "", 1), std::out_of_range);
  EXPECT_EQ(not_found_lines(), before);
}

}  // namespace
