#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "SuiteRunner.h"

namespace app {

// Writes the results as JUnit XML, the form CI systems read: one <testsuite> per folder of the
// scenarios' names, one <testcase> per scenario with its wall time, a <failure> for each
// expectation or step that failed, and an <error> for a run that could not be judged (bad
// input, an internal fault, a timeout). `wall_seconds` is the whole suite's time.
void write_junit(std::ostream& out, const std::vector<ScenarioResult>& results,
                 double wall_seconds);

// Text made fit for an XML document: markup characters escaped, and what XML cannot hold
// (control characters, bytes that are not UTF-8) replaced by U+FFFD. In an attribute, line
// breaks and tabs are written as character references, so that a parser keeps them.
std::string xml_escaped(std::string_view text, bool attribute);

}  // namespace app
