/*
 * Runs whole suites of scenarios through app::test and checks what a caller gets back: the exit
 * code, the text on the two streams and the JUnit report. Most tests take their options from
 * fixture_suite() or project_suite(), narrow or break them, and hand them to run(), which fills in
 * the runner program and captures the output. Reports go to a temporary folder and are read back
 * with path queries. The fixture scenarios pin exact text, while the project's own scenarios check
 * sharding and exit codes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "Commands.h"
#include "ParsedXml.h"
#include "support/EngineTestSupport.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

const fs::path kFixtures = MT_SUITE_FIXTURES;
const fs::path kProjectScenarios = MT_TEST_SCENARIOS;

struct SuiteRun {
  int code;
  std::string out, err;
};

// Overwrites options.program, so a test that needs another program has to call test() itself. The
// options come by value, which leaves the caller's copy as it was.
SuiteRun run(TestOptions options) {
  options.program = MT_TESTING_RUNNER;
  std::ostringstream out, err;
  const int code = test(options, out, err);
  return {code, out.str(), err.str()};
}

TestOptions fixture_suite() {
  TestOptions options;
  options.content = kFixtures;
  options.jobs = 2;
  return options;
}

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One after the other, so that the scenarios after the one that hangs show that the suite went on.
TEST(Suite, AFailingABadAndAHangingScenarioAreEachReportedAndTheRestRun) {
  engine::testing::TempDir dir("suite");
  TestOptions options = fixture_suite();
  options.jobs = 1;
  options.timeout = 2;
  options.junit = dir.file("report.xml");
  const SuiteRun r = run(options);

  // A run stopped at its time limit counts as an internal fault, which outranks the bad input and
  // the failed expectations beside it.
  EXPECT_EQ(r.code, kInternalFault) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  const std::string fails = (kFixtures / "scenarios" / "fails.yaml").string();
  const std::string bad = (kFixtures / "scenarios" / "bad.yaml").string();
  // The seconds before "in" are the same on every run, while the time after it varies, so those
  // strings stop there. A leading newline pins an entry to the start of a line.
  for (const std::string line :
       {"\npassed  scenarios/holds.yaml  1.50 s in ",
        "\npassed  scenarios/nested/holds_too.yaml  1.25 s in ",
        "failed  scenarios/fails.yaml  1.40 s in ", "\nerror   scenarios/bad.yaml  bad input, ",
        "\nerror   scenarios/hangs.yaml  timed out after 2 s, and was stopped\n"}) {
    EXPECT_THAT(r.out, HasSubstr(line));
  }
  // What each run printed follows the list, whole and under its scenario.
  EXPECT_THAT(
      r.out,
      HasSubstr(" ms\n  " + fails +
                ":5: expected text of /Sign \"<x> & y\", seen \"a \"quoted\" <b> & 'c'\"\n  " +
                fails + ":6: expected /Sign active false, seen true\n  2 passed, 2 failed\n\n"));
  EXPECT_THAT(r.out,
              HasSubstr(" ms\n  " + bad + ":3:15: unknown action 'jump' (expected one of: "));
  EXPECT_TRUE(r.out.ends_with("\n\n2 passed, 3 failed\n")) << r.out;

  const ParsedXml xml(read(*options.junit));
  ASSERT_EQ(xml.problems(), "");
  // Two held, one failed, one was bad input and one hung: five in all. The 3 failed of the printed
  // total split here into 1 failure and 2 errors, and fails.yaml counts once although it missed
  // two expectations.
  EXPECT_THAT(xml.attributes("/testsuites", "tests"), ElementsAre("5"));
  EXPECT_THAT(xml.attributes("/testsuites", "failures"), ElementsAre("1"));
  EXPECT_THAT(xml.attributes("/testsuites", "errors"), ElementsAre("2"));
  EXPECT_THAT(xml.attributes("/testsuites/testsuite", "name"),
              ElementsAre("scenarios", "scenarios/nested"));
  // Each missed expectation has its own failure element. Getting the quotes, < and & back
  // unchanged shows that the report escapes them.
  EXPECT_THAT(
      xml.attributes("//testcase[@name='fails']/failure", "message"),
      ElementsAre(fails + ":5: expected text of /Sign \"<x> & y\", seen \"a \"quoted\" <b> & 'c'\"",
                  fails + ":6: expected /Sign active false, seen true"));
  EXPECT_THAT(xml.attributes("//testcase[@name='bad']/error", "type"), ElementsAre("bad input"));
  EXPECT_THAT(xml.attributes("//testcase[@name='bad']/error", "message"),
              ElementsAre(StartsWith(bad + ":3:15: unknown action 'jump'")));
  EXPECT_THAT(xml.attributes("//testcase[@name='hangs']/error", "message"),
              ElementsAre("timed out after 2 s, and was stopped"));
  const auto hang_time = xml.attributes("//testcase[@name='hangs']", "time");
  ASSERT_EQ(hang_time.size(), 1u);
  EXPECT_GE(std::stod(hang_time[0]), 2.0);
  EXPECT_LT(std::stod(hang_time[0]), 30.0);
}

TEST(Suite, TheExitCodeIsTheWorstOfTheRuns) {
  struct Case {
    const char* filter;
    int code;
    const char* closing;
  };
  // The pattern [bfh][ao][dil]* picks bad, fails and holds but not hangs, whose third letter n is
  // outside the last set. That gives 1 passed and 2 failed, with bad input as the worst. A filter
  // that matches nothing still counts as held.
  const Case cases[] = {
      {"scenarios/holds*", kHeld, "1 passed, 0 failed\n"},
      // A star matches across folders.
      {"*/holds*", kHeld, "2 passed, 0 failed\n"},
      {"scenarios/*l*s.yaml", kFailed, "1 passed, 1 failed\n"},
      {"scenarios/[bf]a*", kBadInput, "0 passed, 2 failed\n"},
      {"scenarios/[bfh][ao][dil]*", kBadInput, "1 passed, 2 failed\n"},
      {"nothing*", kHeld, "0 passed, 0 failed\n"},
  };
  for (const Case& c : cases) {
    TestOptions options = fixture_suite();
    options.filter = c.filter;
    const SuiteRun r = run(options);
    EXPECT_EQ(r.code, c.code) << c.filter << "\n" << r.out << r.err;
    EXPECT_TRUE(r.out.ends_with(c.closing)) << c.filter << "\n" << r.out;
  }
}

TEST(Suite, ARunThatCrashesOrCannotStartIsAnInternalFault) {
  struct Case {
    fs::path program;
    const char* error;
  };
  for (const Case& c :
       {Case{kFixtures / "dies.sh", "the run was ended by signal 11 (Segmentation fault)"},
        Case{kFixtures / "nowhere", "cannot start "}}) {
    TestOptions options = fixture_suite();
    options.filter = "scenarios/holds.yaml";
    std::ostringstream out, err;
    options.program = c.program;
    const int code = test(options, out, err);
    EXPECT_EQ(code, kInternalFault) << c.program;
    EXPECT_THAT(out.str(), HasSubstr("\nerror   scenarios/holds.yaml  internal fault, "));
    EXPECT_THAT(out.str(), HasSubstr(" ms\n  " + std::string(c.error)));
    EXPECT_TRUE(out.str().ends_with("\n0 passed, 1 failed\n")) << out.str();
  }
}

TEST(Suite, OnATerminalOneLineShowsTheProgressInPlace) {
  TestOptions options = fixture_suite();
  options.filter = "scenarios/*l*s.yaml";
  options.jobs = 1;
  options.progress = true;
  const SuiteRun r = run(options);
  EXPECT_EQ(r.code, kFailed);
  // \r moves to the start of the line and \x1b[K erases it, so each step replaces the one before.
  // After the last step the line is erased once more, and then only the failed scenario is listed.
  // The order of the steps is fixed because there is one job.
  EXPECT_THAT(r.out,
              StartsWith("\r\x1b[K[1/2] 0 passed, 1 failed  scenarios/fails.yaml\r\x1b[K[2/2] "
                         "1 passed, 1 failed  scenarios/holds.yaml\r\x1b[K\nfailed  "
                         "scenarios/fails.yaml  1.40 s in "));
  EXPECT_THAT(r.out, Not(HasSubstr("passed  ")));
  EXPECT_TRUE(r.out.ends_with("  2 passed, 2 failed\n\n1 passed, 1 failed\n")) << r.out;
}

TEST(Suite, MistakesOfTheCommandStopItBeforeAnyRun) {
  engine::testing::TempDir dir("suite");
  struct Case {
    TestOptions options;
    const char* error;
  };
  TestOptions missing = fixture_suite();
  missing.paths = {kFixtures / "nowhere.yaml"};
  // The report's folder does not exist, and that has to be noticed before the runs rather than
  // when the report is written at the end.
  TestOptions unwritable = fixture_suite();
  unwritable.junit = fs::path(dir.path()) / "no-folder" / "report.xml";
  TestOptions not_content = fixture_suite();
  not_content.content = kFixtures / "scenarios";
  for (const Case& c :
       {Case{missing, "no scenario file or folder "},
        Case{unwritable, "cannot write the JUnit report "},
        Case{not_content, "is not a content directory: it has no scenes/ folder"}}) {
    const SuiteRun r = run(c.options);
    EXPECT_EQ(r.code, kBadInput) << c.error;
    EXPECT_THAT(r.err, HasSubstr(c.error));
    EXPECT_EQ(r.out, "") << c.error;
  }
}

// The names of the scenarios a suite's JUnit report holds.
std::vector<std::string> reported(const fs::path& junit) {
  return ParsedXml(read(junit)).attributes("//testcase", "file");
}

// The project's scenario files, as a shell lists tests/scenarios/*.yaml.
TestOptions project_suite() {
  TestOptions options;
  options.content = kProjectScenarios / "content";
  for (const auto& entry : fs::directory_iterator(kProjectScenarios)) {
    if (entry.path().extension() == ".yaml") options.paths.push_back(entry.path());
  }
  options.jobs = 4;
  return options;
}

TEST(Suite, TheShardsOfASuiteRunEachOfItsScenariosOnce) {
  engine::testing::TempDir dir("suite");
  TestOptions whole = project_suite();
  whole.junit = dir.file("whole.xml");
  // The exit code is left unchecked, as a scenario's comments may call for a nonzero one; only the
  // names in the report matter here.
  run(whole);
  const std::vector<std::string> all = reported(*whole.junit);
  ASSERT_GT(all.size(), 20u);

  constexpr int kShards = 3;
  std::multiset<std::string> seen;
  for (int i = 1; i <= kShards; ++i) {
    TestOptions part = project_suite();
    part.shard = Shard{i, kShards};
    part.junit = dir.file("part" + std::to_string(i) + ".xml");
    run(part);
    const std::vector<std::string> names = reported(*part.junit);
    EXPECT_FALSE(names.empty()) << i;
    seen.insert(names.begin(), names.end());
  }
  // The multiset sorts the names and keeps repeats, so a scenario run by two shards or by none
  // breaks the equality. It also needs the whole report to list its files in sorted order.
  EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.end()), all);
}

// Each scenario's first comments name the exit code `play` gives it, and whether it needs
// another content directory or more arguments than the suite passes.
struct Expected {
  int exit = 0;
  bool same_run = true;  // played as the suite plays it
};

Expected expected_of(const fs::path& scenario) {
  Expected e;
  std::ifstream in(scenario);
  // Stops at the first line that does not start with #, so only the opening block counts. "# exit:
  // 2" gives 2, read after the 8 characters of the prefix; with no such line the exit stays 0.
  for (std::string line; std::getline(in, line) && line.starts_with("#");) {
    if (line.starts_with("# exit: ")) e.exit = std::stoi(line.substr(8));
    if (line.starts_with("# content: ") || line.starts_with("# args: ")) e.same_run = false;
  }
  return e;
}

TEST(Suite, RunsTheProjectsScenariosAsTheirCommentsExpect) {
  engine::testing::TempDir dir("suite");
  TestOptions options = project_suite();
  options.junit = dir.file("report.xml");
  const SuiteRun r = run(options);
  const ParsedXml xml(read(*options.junit));
  ASSERT_EQ(xml.problems(), "");

  int worst = kHeld, compared = 0;
  for (const fs::path& scenario : options.paths) {
    const Expected expected = expected_of(scenario);
    // Skipped only in this comparison: the suite still runs the scenario, and it counts in the
    // report's total below.
    if (!expected.same_run) continue;
    const std::string at = "//testcase[@name='" + scenario.stem().string() + "']";
    ASSERT_EQ(xml.select(at).size(), 1u) << at;
    // Bad input is looked for first, then failures. A testcase with no child element held, and any
    // other child, such as a timeout's error, means an internal fault.
    const int seen = !xml.select(at + "/error[@type='bad input']").empty() ? kBadInput
                     : !xml.select(at + "/failure").empty()                ? kFailed
                     : xml.select(at + "/*").empty()                       ? kHeld
                                                                           : kInternalFault;
    EXPECT_EQ(seen, expected.exit) << scenario;
    worst = std::max(worst, expected.exit);
    ++compared;
  }
  EXPECT_GT(compared, 20);
  EXPECT_EQ(xml.select("//testcase").size(), options.paths.size());
  // Skipped scenarios take no part in worst, so this also needs none of them to end worse than the
  // compared ones. Taking the maximum relies on the exit codes growing with severity.
  EXPECT_EQ(r.code, worst);
}

}  // namespace
}  // namespace app
