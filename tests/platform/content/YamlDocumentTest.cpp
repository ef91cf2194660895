#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/content/YamlDocument.h"

namespace engine {
namespace {

// What parsing the text gives: "ok" or the error's what().
std::string parse_result(const std::string& text, const YamlLimits& limits = {}) {
  try {
    YamlDocument::parse(text, "f.yaml", limits);
    return "ok";
  } catch (const LoadError& e) {
    return e.what();
  }
}

std::string repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// Each value is written as "v: VALUE", so it starts at column 4.
TEST(YamlDocument, TypedReadsTakeWhatYamlWritesAndNameWhatTheyFound) {
  using Read = std::function<std::string(const YamlDocument&, const YamlNode&)>;
  const Read as_bool = [](const YamlDocument& d, const YamlNode& n) {
    return d.read_bool(n) ? std::string("true") : std::string("false");
  };
  const Read as_int = [](const YamlDocument& d, const YamlNode& n) {
    return std::to_string(d.read_int(n));
  };
  const Read as_float = [](const YamlDocument& d, const YamlNode& n) {
    return std::to_string(d.read_float(n));
  };
  const Read as_string = [](const YamlDocument& d, const YamlNode& n) {
    return "<" + d.read_string(n) + ">";
  };
  const Read as_vec3 = [](const YamlDocument& d, const YamlNode& n) {
    const glm::vec3 v = d.read_vec3(n);
    return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
  };
  const Read as_color = [](const YamlDocument& d, const YamlNode& n) {
    const glm::vec4 c = d.read_color(n);
    return std::to_string(c.r) + " " + std::to_string(c.a);
  };
  struct Case {
    std::string value;
    Read read;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"true", as_bool, "true"},
      {"False", as_bool, "false"},
      {"'true'", as_bool, "f.yaml:1:4: expected true or false, found 'true'"},
      {"yes", as_bool, "f.yaml:1:4: expected true or false, found 'yes'"},
      {"+3", as_int, "3"},
      {"-42", as_int, "-42"},
      {"+-3", as_int, "f.yaml:1:4: expected an integer, found '+-3'"},
      {"3.0", as_int, "f.yaml:1:4: expected an integer, found '3.0'"},
      {"\"3\"", as_int, "f.yaml:1:4: expected an integer, found '3'"},
      {"99999999999999999999", as_int,
       "f.yaml:1:4: expected an integer, found '99999999999999999999'"},
      {"2", as_float, "2.000000"},
      {"-2.5e3", as_float, "-2500.000000"},
      {"+.5", as_float, "0.500000"},
      {"1e400", as_float, "f.yaml:1:4: expected a number, found '1e400'"},
      {".inf", as_float, "f.yaml:1:4: expected a number, found '.inf'"},
      {"nan", as_float, "f.yaml:1:4: expected a number, found 'nan'"},
      {"[1]", as_float, "f.yaml:1:4: expected a number, found a list"},
      {"12", as_string, "<12>"},
      {"'two words'", as_string, "<two words>"},
      {"~", as_string, "f.yaml:1:4: expected a text, found null"},
      {"{a: 1}", as_string, "f.yaml:1:4: expected a text, found a map"},
      {"[1, 2.5, -3]", as_vec3, "1.000000 2.500000 -3.000000"},
      {"[1, 2]", as_vec3, "f.yaml:1:4: expected [x, y, z] (3 numbers), found a list of 2"},
      {"[1, x, 3]", as_vec3, "f.yaml:1:8: expected a number, found 'x'"},
      {"7", as_vec3, "f.yaml:1:4: expected [x, y, z] (3 numbers), found '7'"},
      {"[0.5, 0, 0, 1]", as_color, "0.500000 1.000000"},
      {"[1, 1, 1]", as_color,
       "f.yaml:1:4: expected a colour [r, g, b, a] (4 numbers), found a list of 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const YamlDocument doc = YamlDocument::parse("v: " + c.value + "\n", "f.yaml");
    std::string got;
    try {
      got = c.read(doc, doc.root()["v"]);
    } catch (const LoadError& e) {
      got = e.what();
    }
    EXPECT_EQ(got, c.expected);
  }
}

TEST(YamlDocument, LimitsAreExactAndCountEveryUseOfAnAlias) {
  YamlLimits limits;
  limits.max_bytes = 32;
  const std::string fits = "a: " + std::string(28, 'x') + "\n";
  ASSERT_EQ(fits.size(), 32u);
  EXPECT_EQ(parse_result(fits, limits), "ok");
  EXPECT_EQ(parse_result(fits + " ", limits),
            "f.yaml:1:1: the file is larger than the limit of 32 bytes");

  limits = {};
  limits.max_depth = 3;
  EXPECT_EQ(parse_result("a: [[[1]]]\n", limits), "ok");
  EXPECT_EQ(parse_result("a: [[[[1]]]]\n", limits), "f.yaml:1:7: nesting deeper than 3 levels");
  EXPECT_EQ(parse_result("a:\n  b:\n    c:\n      d: 1\n", limits), "ok");
  EXPECT_EQ(parse_result("a:\n  b:\n    c:\n      d:\n        e: 1\n", limits),
            "f.yaml:5:9: nesting deeper than 3 levels");

  // The root, the list under a, its two items, and the same again through the alias.
  limits = {};
  limits.max_nodes = 7;
  const std::string aliased = "a: &x [1, 2]\nb: *x\n";
  EXPECT_EQ(parse_result(aliased, limits), "ok");
  limits.max_nodes = 6;
  EXPECT_EQ(parse_result(aliased, limits),
            "f.yaml:1:11: the file expands to more than 6 values (an alias counts its whole "
            "value each time it is used)");
}

// A node is placed where it starts as written: at its anchor or tag, at the opening quote or
// block indicator; a use of an alias is the anchored node, and a tag makes a scalar text.
TEST(YamlDocument, NodesArePlacedWhereTheyAreWrittenAndTagsAreNotPlain) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"v: 'x'\n", "f.yaml:1:4: expected an integer, found 'x'"},
      {"v: &a \"x\"\n", "f.yaml:1:4: expected an integer, found 'x'"},
      {"v: !!str 3\n", "f.yaml:1:4: expected an integer, found '3'"},
      {"v: ! 3\n", "f.yaml:1:4: expected an integer, found '3'"},
      {"v: |\n  text\n", "f.yaml:1:4: expected an integer, found 'text\n'"},
      {"a: &x\n  [1]\nv: *x\n", "f.yaml:1:4: expected an integer, found a list"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const YamlDocument doc = YamlDocument::parse(c.text, "f.yaml");
    std::string got;
    try {
      got = std::to_string(doc.read_int(doc.root()["v"]));
    } catch (const LoadError& e) {
      got = e.what();
    }
    EXPECT_EQ(got, c.expected);
  }
}

TEST(YamlDocument, KeysAreUniqueNamesAndAliasesNameEarlierAnchors) {
  std::string many_keys;
  for (int i = 0; i < 20; ++i) many_keys += "k" + std::to_string(i) + ": 1\n";
  YamlLimits shallow;
  shallow.max_depth = 3;
  struct Case {
    std::string text;
    YamlLimits limits;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {many_keys, {}, "ok"},
      {many_keys + "k7: 2\n", {}, "f.yaml:21:1: duplicate key 'k7'"},
      {"a: 1\n'a': 2\n", {}, "f.yaml:2:1: duplicate key 'a'"},
      {"[a]: 1\n", {}, "f.yaml:1:1: a map key must be a plain name"},
      {"a: 1\n~: 2\n", {}, "f.yaml:2:1: a map key must be a plain name"},
      // An alias is its anchored node, placed where that was written.
      {"&k a: 1\n*k : 2\n", {}, "f.yaml:1:1: duplicate key 'a'"},
      {"a: *nowhere\n", {}, "f.yaml:1:4: an alias of an unknown anchor 'nowhere'"},
      {"- {a: 1, a: 2}\n", {}, "f.yaml:1:1: expected a map at the top of the file, found a list"},
      {"a: &x [b, *x]\n", {}, "f.yaml:1:11: an alias of an unknown anchor 'x'"},
      // The alias's value sits two levels down, so its inner list is one level too deep.
      {"a: &x [[1]]\nb: [[*x]]\n", shallow, "f.yaml:1:8: nesting deeper than 3 levels"},
      {"a: &x [[1]]\nb: [*x]\n", shallow, "ok"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_result(c.text, c.limits), c.expected);
  }
}

// Text that is not YAML is refused where the YAML library stops reading it, and leaves nothing
// behind: a scalar already read (its text made from escapes) is freed with the rest.
TEST(YamlDocument, NotYamlIsRefusedWhereTheLibraryStops) {
  const std::string quotes = "'" + repeat("''", 20) + "'";
  EXPECT_EQ(parse_result(quotes + ": 3, 'c' - {at: 3}\n"),
            "f.yaml:1:57: not valid YAML: invalid nested block mapping on the same line");
  EXPECT_EQ(parse_result("a: [1, 2\n"),
            "f.yaml:2:1: not valid YAML: flow sequence without a closing bracket");
}

TEST(YamlDocument, TextIsUtf8) {
  const std::string not_utf8 = "not UTF-8 text (a byte that is no part of a character)";
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a: \"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x9a\x8c\"\n", "ok"},
      {"\xef\xbb\xbf"
       "a: 1\n",
       "ok"},
      {"a: 1\nb: x\xffy\n", "f.yaml:2:5: " + not_utf8},
      {"a: \xc3\n", "f.yaml:1:4: " + not_utf8},
      {"a: \xc0\xaf\n", "f.yaml:1:4: " + not_utf8},
      {"a: \xed\xa0\x80\n", "f.yaml:1:4: " + not_utf8},
      {"a: \xf4\x90\x80\x80\n", "f.yaml:1:4: " + not_utf8},
      // Bytes like these in a directive make the YAML library loop for ever.
      {"%\xff\xff\xff\x08 1.2\na: 1\n", "f.yaml:1:2: " + not_utf8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_result(c.text), c.expected);
  }
}

TEST(YamlDocument, FlowTextWritesAValueOnOneLine) {
  const YamlDocument doc = YamlDocument::parse(
      "a: [1, 'two words', {ref: /X}]\nb: 'x: y'\nc: ~\nd: \"say \\\"hi\\\"\\n\"\n", "f.yaml");
  EXPECT_EQ(YamlDocument::flow_text(doc.root()["a"]), "[1, two words, {ref: /X}]");
  EXPECT_EQ(YamlDocument::flow_text(doc.root()["b"]), "\"x: y\"");
  EXPECT_EQ(YamlDocument::flow_text(doc.root()["c"]), "~");
  EXPECT_EQ(YamlDocument::flow_text(doc.root()["d"]), "\"say \\\"hi\\\"\\n\"");
}

TEST(YamlDocument, HoldsExactlyOneDocument) {
  const std::string second = "a second YAML document: a file holds exactly one document";
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"---\na: 1\n", "ok"},
      {"%YAML 1.2\n---\na: 1\n", "ok"},
      {"a: 1\n...\n", "ok"},
      {"--- {a: 1}\n", "ok"},
      {"a: |\n  text\n  ---\n", "ok"},
      {"a: 1\n---\nb: 2\n", "f.yaml:2:1: " + second},
      {"--- {a: 1}\n--- {b: 2}\n", "f.yaml:2:1: " + second},
      {"a: 1\n...\nb: 2\n", "f.yaml:3:1: " + second},
      {"a: 1\n...\n---\n", "f.yaml:3:1: " + second},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parse_result(c.text), c.expected);
  }
}

// The nesting is estimated on the raw text, before the YAML library recurses into it: brackets
// inside quoted text, block text or comments are not nesting, and quoting that is not quoting
// does not hide nesting that is.
TEST(YamlDocument, NestingEstimateReadsQuotesTextAndComments) {
  const std::string open = std::string(300, '[');
  const std::string close = std::string(300, ']');
  const std::string too_deep = "nesting deeper than 128 levels";
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"a: \"" + open + "\"\n", "ok"},
      {"a: '" + open + "''" + open + "'\n", "ok"},
      {"a: [\"x\n  " + open + "\", 1]\n", "ok"},
      {"a: \"x \\\" " + open + "\"\n", "ok"},
      {"a: |\n  " + open + "\nb: 1\n", "ok"},
      {"k:\n- a: >-\n    " + open + "\n  b: 1\n", "ok"},
      {"a: 1  # " + open + "\n", "ok"},
      {"a: x " + open + "\n", "ok"},
      // Past the first bracket (level 1), the 128th bracket opens level 129.
      {"a: [x \"y, " + open + close + "]\n", "f.yaml:1:138: " + too_deep},
      {"a: [\"x\n  \", " + open + close + "]\n", "f.yaml:2:133: " + too_deep},
      {"a: [x, \"#\", " + open + close + "]\n", "f.yaml:1:140: " + too_deep},
      {"--- {a: " + open + close + "}\n", "f.yaml:1:136: " + too_deep},
      {"k:\n- a: |\n    text\n  b: " + open + close + "\n", "f.yaml:4:133: " + too_deep},
      {"a: " + repeat("&x [", 300) + "\n", "f.yaml:1:519: " + too_deep},
      // A plain text going on over two lines misleads the estimate; the check made while the
      // tree is built then refuses the nesting, at the first list too deep.
      {"a: x\n  [ \"y\nb: " + repeat("[", 2500) + repeat("]", 2500) + "\n",
       "f.yaml:3:132: " + too_deep},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(parse_result(c.text), c.expected);
  }
}

}  // namespace
}  // namespace engine
