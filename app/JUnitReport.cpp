/*
 * Turns the results of a scenario suite into a JUnit XML report on a stream. write_junit groups
 * the results by the folder part of their scenario names, sums each group in a Counts, and hands
 * the results one by one to write_case. Strings taken from the results go through xml_escaped,
 * directly or by way of attr, so markup characters in a run's output arrive as plain text.
 * xml_escaped works on one character at a time: decode finds where it ends and allowed tells
 * whether XML can hold it.
 */
#include "JUnitReport.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>

namespace app {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of `text` and its code point, or
// a length of 0 when the first byte starts none.
std::pair<std::size_t, char32_t> decode(std::string_view text) {
  // A plain char may be signed, and then a byte such as 0xC3 would be negative in the range tests
  // below.
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Read without a size test, so `text` must not be empty; xml_escaped calls this only while text
  // is left.
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {1, lead};
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return {0, 0};
  }
  // The size is tested first, so the second byte is read only if it exists.
  if (text.size() < length || byte(1) < low || byte(1) > high) return {0, 0};
  // The shift leaves the lead byte's own bits: 0x7F >> 2 is 0x1F for a sequence of two. For C3 A9
  // the lead gives 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
  char32_t point = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    point = (point << 6) | (byte(i) & 0x3F);
  }
  return {length, point};
}

// The characters XML 1.0 allows in a document.
bool allowed(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

std::string seconds(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", s);
  return text;
}

std::string attr(std::string_view name, std::string_view value) {
  return " " + std::string(name) + "=\"" + xml_escaped(value, true) + "\"";
}

std::string attr(std::string_view name, std::size_t value) {
  return attr(name, std::to_string(value));
}

// Called just for results that is_error accepts; an outcome without a case of its own reads as an
// internal fault.
const char* error_type(Outcome outcome) {
  switch (outcome) {
    case Outcome::BadInput:
      return "bad input";
    case Outcome::TimedOut:
      return "timeout";
    default:
      return "internal fault";
  }
}

bool is_error(const ScenarioResult& r) {
  return r.outcome != Outcome::Passed && r.outcome != Outcome::Failed;
}

void write_case(std::ostream& out, const ScenarioResult& r, const std::string& folder) {
  const std::filesystem::path name(r.scenario.name);
  // A scenario named city/race.yaml gets the name race, the classname city and its full name as
  // the file.
  out << "    <testcase" << attr("name", name.stem().string()) << attr("classname", folder)
      << attr("file", r.scenario.name) << attr("time", seconds(r.wall_seconds));
  // A passed scenario ends here as an empty element, so its output is left out of the report.
  if (r.outcome == Outcome::Passed) {
    out << "/>\n";
    return;
  }
  out << ">\n";
  for (const ScenarioResult::Failure& f : r.failures) {
    out << "      <failure" << attr("type", f.type) << attr("message", f.message) << ">"
        << xml_escaped(f.message, false) << "</failure>\n";
  }
  if (is_error(r)) {
    out << "      <error" << attr("type", error_type(r.outcome)) << attr("message", r.error) << ">"
        << xml_escaped(r.err.empty() ? r.error : r.err, false) << "</error>\n";
  }
  if (!r.out.empty()) out << "      <system-out>" << xml_escaped(r.out, false) << "</system-out>\n";
  // An error's text holds the error output already.
  if (!r.err.empty() && !is_error(r)) {
    out << "      <system-err>" << xml_escaped(r.err, false) << "</system-err>\n";
  }
  out << "    </testcase>\n";
}

struct Counts {
  std::size_t tests = 0, failures = 0, errors = 0;
  double seconds = 0;

  void add(const ScenarioResult& r) {
    ++tests;
    if (r.outcome == Outcome::Failed) ++failures;
    if (is_error(r)) ++errors;
    seconds += r.wall_seconds;
  }
  // Leaves the time to the caller: a folder's is the sum of its scenarios' times, but the whole
  // suite's is passed in.
  std::string attributes() const {
    return attr("tests", tests) + attr("failures", failures) + attr("errors", errors) +
           attr("skipped", std::size_t{0});
  }
};

}  // namespace

std::string xml_escaped(std::string_view text, bool attribute) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto [length, c] = decode(text);
    // At least one byte is dropped even when decode gives a length of 0, or the loop would never
    // end. A stray byte gives one replacement, and so does a whole sequence that XML forbids, such
    // as the three bytes of U+FFFE.
    if (length == 0 || !allowed(c)) {
      out += kReplacement;
      text.remove_prefix(std::max<std::size_t>(length, 1));
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      // A reference in text too, because an XML parser turns a literal carriage return into a line
      // feed.
      case '\r':
        out += "&#13;";
        break;
      case '"':
        out += attribute ? "&quot;" : "\"";
        break;
      case '\'':
        out += attribute ? "&apos;" : "'";
        break;
      case '\n':
        out += attribute ? "&#10;" : "\n";
        break;
      case '\t':
        out += attribute ? "&#9;" : "\t";
        break;
      default:
        out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

void write_junit(std::ostream& out, const std::vector<ScenarioResult>& results,
                 double wall_seconds) {
  // Points into `results`. The map sorts the folders by name, while the scenarios within a folder
  // keep their order.
  std::map<std::string, std::vector<const ScenarioResult*>> folders;
  Counts all;
  for (const ScenarioResult& r : results) {
    const std::string folder = std::filesystem::path(r.scenario.name).parent_path().string();
    folders[folder.empty() ? "." : folder].push_back(&r);
    all.add(r);
  }
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out << "<testsuites" << attr("name", "missiontown") << all.attributes()
      << attr("time", seconds(wall_seconds)) << ">\n";
  for (const auto& [folder, cases] : folders) {
    Counts counts;
    for (const ScenarioResult* r : cases) counts.add(*r);
    out << "  <testsuite" << attr("name", folder) << counts.attributes()
        << attr("time", seconds(counts.seconds)) << ">\n";
    for (const ScenarioResult* r : cases) write_case(out, *r, folder);
    out << "  </testsuite>\n";
  }
  out << "</testsuites>\n";
}

}  // namespace app
