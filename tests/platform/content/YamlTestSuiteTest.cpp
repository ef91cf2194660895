// The YAML layer against the official YAML test suite: every case that is not YAML is refused
// with its place, every one-document case with an in.json reads as that JSON says unless one
// of the project's own limits refuses it by name, and no case loads as a scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/content/AssetDb.h"
#include "platform/content/SceneFileLoader.h"
#include "platform/content/YamlDocument.h"
#include "platform/scene/Engine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// What the project refuses in text that is valid YAML, as its messages name it.
const std::vector<std::string> kProjectLimits = {
    "the file is empty",
    "expected a map at the top of the file",
    "a map key must be a plain name",
};

// Opens in binary mode so the parser sees the bytes as stored, with no line-end translation on
// Windows. The stream is not checked: a file that cannot be opened gives an empty string, just as
// an empty file does.
std::string read_text(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Reads JSON values one after another until only whitespace is left, since one file may hold
// several; the caller uses the count to pick the one-document cases. Skipping whitespace before
// peeking is what lets a trailing newline end the loop instead of starting another parse.
std::vector<json> json_documents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<json> out;
  while (in >> std::ws && in.peek() != std::char_traits<char>::eof()) {
    out.emplace_back();
    in >> out.back();
  }
  return out;
}

// A scalar as the core schema reads it: its tag when it has one, otherwise by how a plain
// scalar is written; quoted text is a string.
json scalar_json(const YamlNode& node) {
  const std::string text = node.text();
  std::string_view tag = node.tag();
  const std::string_view core = "tag:yaml.org,2002:";
  // A core tag is cut to its short name, so "tag:yaml.org,2002:int" becomes "int". Any other tag
  // stays whole, matches none of the type checks below, and so leaves the scalar a string.
  if (tag.starts_with(core)) {
    tag.remove_prefix(core.size());
  } else if (!node.is_plain()) {
    return text;
  }
  // Each pattern must match the whole text. The last alternative here is empty on purpose: an
  // empty plain scalar is null.
  static const std::regex null_text("null|Null|NULL|~|");
  static const std::regex bool_text("true|True|TRUE|false|False|FALSE");
  static const std::regex int_text("[-+]?[0-9]+|0o[0-7]+|0x[0-9a-fA-F]+");
  static const std::regex float_text("[-+]?(\\.[0-9]+|[0-9]+(\\.[0-9]*)?)([eE][-+]?[0-9]+)?");
  if ((tag.empty() || tag == "null") && std::regex_match(text, null_text)) return nullptr;
  if ((tag.empty() || tag == "bool") && std::regex_match(text, bool_text)) {
    return text[0] == 't' || text[0] == 'T';
  }
  // Integers are tried before floats because the float pattern also matches "3". The two-character
  // prefix is cut before conversion: "0o17" is read as "17" in base 8, giving 15. A value too
  // large for long long makes std::stoll throw std::out_of_range.
  if ((tag.empty() || tag == "int") && std::regex_match(text, int_text)) {
    if (text.starts_with("0o")) return std::stoll(text.substr(2), nullptr, 8);
    if (text.starts_with("0x")) return std::stoll(text.substr(2), nullptr, 16);
    return std::stoll(text);
  }
  // Text tagged int but not written as one, such as 3.0, still becomes a number here; nlohmann
  // compares 3 and 3.0 as equal.
  if ((tag.empty() || tag == "float" || tag == "int") && std::regex_match(text, float_text)) {
    return std::stod(text);
  }
  return text;
}

// Converts depth first. Keys are stored by their text, and a json object compares without regard
// to the order in which the YAML wrote them.
json to_json(const YamlNode& node) {
  if (node.is_sequence()) {
    json out = json::array();
    for (const YamlNode& item : node) out.push_back(to_json(item));
    return out;
  }
  if (node.is_map()) {
    json out = json::object();
    for (const auto& [key, value] : node.entries()) out[key.text()] = to_json(value);
    return out;
  }
  if (node.is_null()) return nullptr;
  return scalar_json(node);
}

// Line and column must both start at 1 or more, as in "in.yaml:1:4: ...". The tail uses [\s\S]
// because a dot does not match a newline, and a message may quote text of several lines.
bool located(const std::string& what) {
  static const std::regex place("in\\.yaml:[1-9][0-9]*:[1-9][0-9]*: [\\s\\S]+");
  return std::regex_match(what, place);
}

// Compares prefixes of the message without its place, so details added at the end, such as ",
// found a list", do not matter.
bool project_limit(const LoadError& e) {
  return std::any_of(kProjectLimits.begin(), kProjectLimits.end(),
                     [&](const std::string& limit) { return e.message().starts_with(limit); });
}

// Sorted because directory iteration has no defined order; this keeps traces and failures in the
// same order from run to run.
std::vector<fs::path> cases(const fs::path& suite) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(suite)) {
    if (entry.path().filename() == "in.yaml") out.push_back(entry.path().parent_path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The environment variable, when set, wins over the directory compiled in.
std::string suite_dir() {
  const char* dir = std::getenv("MT_YAML_TEST_SUITE");
  return dir ? dir : MT_YAML_TEST_SUITE_DIR;
}

TEST(YamlTestSuite, ErrorsAreRefusedWithTheirPlaceAndDocumentsReadAsTheirJson) {
  const fs::path suite = suite_dir();
  ASSERT_TRUE(fs::is_directory(suite)) << "no YAML test suite at " << suite;
  Engine engine;
  int errors = 0, errors_refused = 0, documents = 0, documents_read = 0, documents_limited = 0;
  for (const fs::path& dir : cases(suite)) {
    const std::string name = fs::relative(dir, suite).string();
    SCOPED_TRACE(name);
    const std::string text = read_text(dir / "in.yaml");
    const bool error = fs::exists(dir / "error");
    // After the try block exactly one of these two holds a value; any exception other than
    // LoadError escapes and fails the test.
    std::optional<LoadError> refused;
    std::optional<YamlDocument> doc;
    try {
      doc.emplace(YamlDocument::parse(text, "in.yaml"));
    } catch (const LoadError& e) {
      refused = e;
      EXPECT_TRUE(located(e.what())) << e.what();
    }

    if (error) {
      ++errors;
      errors_refused += refused.has_value();
      EXPECT_TRUE(refused) << "not YAML, yet read";
    } else if (fs::exists(dir / "in.json")) {
      const std::vector<json> expected = json_documents(dir / "in.json");
      // Cases whose JSON holds zero or several values are left out of the counts, since a
      // YamlDocument holds one document.
      if (expected.size() == 1) {
        ++documents;
        if (refused) {
          documents_limited += project_limit(*refused);
          EXPECT_TRUE(project_limit(*refused)) << refused->what();
        } else {
          const json seen = to_json(doc->root());
          documents_read += seen == expected.front();
          EXPECT_EQ(seen, expected.front());
        }
      }
    }

    // None of them is a scene file.
    try {
      // Runs for the error cases too: there the parse itself throws, and for the rest the loader
      // must. Either way the error has to carry a place.
      const YamlDocument scene = YamlDocument::parse(text, "in.yaml");
      SceneFileLoader::load(scene, SceneFileLoader::FileKind::Scene, engine.service<AssetDb>(),
                            [](std::string_view) {
                              return ReferenceScope::TemplateLookup{nullptr, "none here"};
                            });
      ADD_FAILURE() << "loaded as a scene";
    } catch (const LoadError& e) {
      EXPECT_TRUE(located(e.what())) << e.what();
    }
  }
  // The totals are only printed; the expectations inside the loop decide the result.
  std::cout << "YAML test suite: " << errors_refused << " of " << errors << " error cases refused; "
            << documents_read << " of " << documents << " one-document cases read as their JSON, "
            << documents_limited << " refused by the project's limits\n";
}

}  // namespace
}  // namespace engine
