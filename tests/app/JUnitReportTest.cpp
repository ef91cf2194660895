/*
 * Builds ScenarioResult values by hand, has write_junit turn them into a report, and reads that
 * text back through ParsedXml, so the checks see what an XML reader would see rather than raw
 * characters. One test follows counts, times and messages from the results to the suites and
 * cases; the other sends difficult text through the places a report can carry it. Both stop at
 * once if the document is not well-formed, since the queries after that would find nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "JUnitReport.h"
#include "ParsedXml.h"

namespace app {
namespace {

using ::testing::ElementsAre;

// The path serves as both members of the scenario. Error, failures and captured output stay empty
// for a test to fill in.
ScenarioResult result(const std::string& name, Outcome outcome, double seconds) {
  ScenarioResult r;
  r.scenario = {name, name};
  r.outcome = outcome;
  r.wall_seconds = seconds;
  return r;
}

// Markup, quotes, line breaks kept by character references, and what XML cannot hold: a
// control character, a stray byte, a UTF-16 surrogate written as UTF-8, U+FFFE, and a sequence
// cut short by the end of the text.
const std::string kAwkward =
    "x < y & \"q\" 'a' ]]> tab\there\nnext\rline \x01 \xff \xed\xa0\x80 \xef\xbf\xbe \xc3\xa9 "
    "\xf0\x9f\x98\x80 \xf0\x9f\x98";
// Replacement goes byte by byte where the UTF-8 is invalid: the three surrogate bytes give three
// U+FFFD, and so do the three bytes of the cut-off sequence. U+FFFE is well encoded but not
// allowed in XML, so it gives just one. The accented letter and the emoji come through whole.
const std::string kAwkwardAsRead =
    "x < y & \"q\" 'a' ]]> tab\there\nnext\rline \uFFFD \uFFFD \uFFFD\uFFFD\uFFFD \uFFFD "
    "\u00e9 \U0001F600 \uFFFD\uFFFD\uFFFD";

// The 2.5 differs on purpose from the sum of the cases used below, 3.0 s, so a check of the root's
// time tells the passed total from a sum.
std::string report(const std::vector<ScenarioResult>& results) {
  std::ostringstream out;
  write_junit(out, results, 2.5);
  return out.str();
}

TEST(JUnitReport, CountsEachFolderAndTheWhole) {
  ScenarioResult failed = result("a/fails.yaml", Outcome::Failed, 0.25);
  // Two failures in one scenario: the suite must still count one failed case, while the case
  // itself lists both.
  failed.failures = {{"expectation", "a/fails.yaml:4: expected x, seen y"},
                     {"step", "a/fails.yaml:5: press failed: no object at /B"}};
  ScenarioResult bad = result("a/b/bad.yaml", Outcome::BadInput, 0.125);
  bad.error = "a/b/bad.yaml:3:15: unknown action 'jump'";
  bad.err = bad.error + "\n";
  ScenarioResult hung = result("a/b/hangs.yaml", Outcome::TimedOut, 2);
  hung.error = "timed out after 2 s, and was stopped";
  const ParsedXml xml(report({result("top.yaml", Outcome::Passed, 0.5), failed,
                              result("a/holds.yaml", Outcome::Passed, 0.125), bad, hung}));
  ASSERT_EQ(xml.problems(), "");

  EXPECT_THAT(xml.attributes("/testsuites", "tests"), ElementsAre("5"));
  // Counts scenarios, not entries: 'fails' has two failures and adds one. Bad input and the
  // timeout go under errors instead.
  EXPECT_THAT(xml.attributes("/testsuites", "failures"), ElementsAre("1"));
  EXPECT_THAT(xml.attributes("/testsuites", "errors"), ElementsAre("2"));
  EXPECT_THAT(xml.attributes("/testsuites", "time"), ElementsAre("2.500"));
  // A scenario outside a folder is grouped under ".", and "a/b" is a suite of its own, not part of
  // "a".
  EXPECT_THAT(xml.attributes("/testsuites/testsuite", "name"), ElementsAre(".", "a", "a/b"));
  EXPECT_THAT(xml.attributes("/testsuites/testsuite", "tests"), ElementsAre("1", "2", "2"));
  EXPECT_THAT(xml.attributes("/testsuites/testsuite", "failures"), ElementsAre("0", "1", "0"));
  EXPECT_THAT(xml.attributes("/testsuites/testsuite", "errors"), ElementsAre("0", "0", "2"));
  // Sums per folder: 0.25 + 0.125 = 0.375 for "a" and 0.125 + 2 = 2.125 for "a/b".
  EXPECT_THAT(xml.attributes("/testsuites/testsuite", "time"),
              ElementsAre("0.500", "0.375", "2.125"));
  EXPECT_THAT(xml.attributes("//testsuite[@name='a']/testcase", "name"),
              ElementsAre("fails", "holds"));
  EXPECT_THAT(xml.attributes("//testsuite[@name='a']/testcase", "file"),
              ElementsAre("a/fails.yaml", "a/holds.yaml"));

  EXPECT_THAT(xml.attributes("//testcase[@name='fails']/failure", "message"),
              ElementsAre("a/fails.yaml:4: expected x, seen y",
                          "a/fails.yaml:5: press failed: no object at /B"));
  EXPECT_THAT(xml.attributes("//testcase[@name='fails']/failure", "type"),
              ElementsAre("expectation", "step"));
  // A passed case with no output has no child elements at all, not even empty ones.
  EXPECT_TRUE(xml.select("//testcase[@name='holds']/*").empty());
  EXPECT_THAT(xml.attributes("//testcase[@name='bad']/error", "type"), ElementsAre("bad input"));
  EXPECT_THAT(xml.attributes("//testcase[@name='bad']/error", "message"),
              ElementsAre("a/b/bad.yaml:3:15: unknown action 'jump'"));
  EXPECT_THAT(xml.attributes("//testcase[@name='hangs']/error", "type"), ElementsAre("timeout"));
  EXPECT_THAT(xml.attributes("//testcase[@name='hangs']/error", "message"),
              ElementsAre("timed out after 2 s, and was stopped"));
}

// An XML reader turns a raw tab or line break in an attribute into a space, and a raw carriage
// return in text into a line feed. Reading back the same characters therefore proves that they
// were written as references.
TEST(JUnitReport, AnyTextReadsBackAsWrittenOrReplaced) {
  ScenarioResult failed = result("odd/" + kAwkward + ".yaml", Outcome::Failed, 0.5);
  failed.failures = {{"expectation", kAwkward}};
  failed.out = kAwkward;
  failed.err = kAwkward;
  const ParsedXml xml(report({failed}));
  ASSERT_EQ(xml.problems(), "");

  const auto failures = xml.select("//failure");
  // Text holding "]]>" or "<" must not split or add elements, so exactly one failure is found
  // before it is indexed.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(ParsedXml::attribute(failures[0], "message"), kAwkwardAsRead);
  EXPECT_EQ(ParsedXml::text(failures[0]), kAwkwardAsRead);
  EXPECT_THAT(xml.attributes("//testcase", "file"), ElementsAre("odd/" + kAwkwardAsRead + ".yaml"));
  for (const char* element : {"//system-out", "//system-err"}) {
    const auto nodes = xml.select(element);
    ASSERT_EQ(nodes.size(), 1u) << element;
    EXPECT_EQ(ParsedXml::text(nodes[0]), kAwkwardAsRead) << element;
  }
}

}  // namespace
}  // namespace app
