#include "platform/content/YamlDocument.h"

#include <yaml-cpp/depthguard.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace engine {

namespace {

// Where a quoted text read from `from` on ends on its line: the index of the closing quote, or
// npos when it goes on to the next line. An escape or a doubled quote does not end it.
std::size_t closing_quote(std::string_view line, std::size_t from, char quote) {
  for (std::size_t i = from; i < line.size(); ++i) {
    if (quote == '"' && line[i] == '\\') {
      ++i;
    } else if (line[i] == quote) {
      if (quote == '\'' && i + 1 < line.size() && line[i + 1] == '\'') {
        ++i;
      } else {
        return i;
      }
    }
  }
  return std::string_view::npos;
}

bool is_document_marker(std::string_view line, std::string_view marker) {
  return line.starts_with(marker) &&
         (line.size() == 3 || line[3] == ' ' || line[3] == '\t' || line[3] == '#');
}

bool blank_or_comment(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  return first == std::string_view::npos || text[first] == '#';
}

// Estimates the nesting of the raw text before the YAML library sees it, so that a deep file is
// refused with a plain message at the place it gets too deep: block levels by indentation,
// compact "- - x" entries and flow brackets, with quoted text (also over several lines) and
// comments skipped. The estimate runs high rather than low, so it only refuses past twice the
// limit; the library's own recursion guard backs it up for text it misreads. A single document
// is enforced here too, because single-document parsing silently drops the rest. Returns
// whether the text holds anything besides comments and markers.
bool prescan(std::string_view text, const std::string& file, int limit) {
  std::vector<std::size_t> indents;
  int flow = 0;
  char open_quote = 0;  // a quoted text that goes on past the end of its line
  bool content_seen = false;
  bool ended = false;  // "..." closed the document
  std::size_t block_scalar_indent = std::string_view::npos;
  int line_no = 0;
  int over_line = 0;  // where the estimate last rose past the limit
  std::size_t over_column = 0;
  int depth = 0;
  const auto set_depth = [&](int value, std::size_t column) {
    if (value > limit && depth <= limit) {
      over_line = line_no;
      over_column = column;
    }
    depth = value;
    if (depth > 2 * limit) {
      throw LoadError(file, over_line, static_cast<int>(over_column) + 1,
                      "nesting deeper than " + std::to_string(limit) + " levels");
    }
  };
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::size_t i = 0;
    bool node_start = true;  // the next token starts a node
    if (open_quote) {
      i = closing_quote(line, 0, open_quote);
      if (i == std::string_view::npos) continue;
      open_quote = 0;
      node_start = false;
      ++i;
    } else {
      std::size_t indent = 0;
      while (indent < line.size() && line[indent] == ' ') ++indent;
      if (blank_or_comment(line)) continue;
      if (block_scalar_indent != std::string_view::npos) {
        if (indent > block_scalar_indent) continue;
        block_scalar_indent = std::string_view::npos;
      }
      if (indent == 0 && is_document_marker(line, "...")) {
        ended = content_seen;
        continue;
      }
      if (ended || (indent == 0 && is_document_marker(line, "---") && content_seen)) {
        throw LoadError(file, line_no, 1,
                        "a second YAML document: a file holds exactly one document");
      }
      if (indent == 0 && is_document_marker(line, "---")) {
        if (blank_or_comment(line.substr(3))) continue;
        i = 3;
      } else if (indent == 0 && line.front() == '%' && !content_seen) {
        continue;  // a directive
      } else {
        i = indent;
      }
      content_seen = true;
      while (!indents.empty() && indents.back() >= indent) indents.pop_back();
      indents.push_back(indent);
      set_depth(static_cast<int>(indents.size()) - 1 + flow, indent);
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      std::size_t parent = indent;  // what the text of a block scalar must be indented past
      while (i + 1 < line.size() && (line[i] == '-' || line[i] == '?') && line[i + 1] == ' ') {
        set_depth(depth + 1, i);
        parent = i;
        i += 2;
        while (i < line.size() && line[i] == ' ') ++i;
      }
      if (flow == 0 &&
          (line.back() == '|' || line.back() == '>' || line.back() == '-' || line.back() == '+')) {
        // "key: |" or "- >-": the lines below, indented further, are text.
        const auto marker = line.find_last_of("|>");
        if (marker != std::string_view::npos && marker > 0 && line[marker - 1] == ' ' &&
            line.find_first_not_of("|>-+0123456789", marker) == std::string_view::npos) {
          block_scalar_indent = marker == i ? parent : i;
        }
      }
    }

    for (; i < line.size(); ++i) {
      const char c = line[i];
      if (c == ' ' || c == '\t') continue;
      if (c == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) break;
      const char next = i + 1 < line.size() ? line[i + 1] : ' ';
      if ((c == ':' && (next == ' ' || next == '\t' || flow > 0)) || (c == ',' && flow > 0)) {
        node_start = true;
      } else if ((c == '[' || c == '{') && (node_start || flow > 0)) {
        ++flow;
        set_depth(depth + 1, i);
        node_start = true;
      } else if ((c == ']' || c == '}') && flow > 0) {
        --flow;
        set_depth(depth - 1, i);
        node_start = false;
      } else if ((c == '"' || c == '\'') && node_start) {
        const std::size_t close = closing_quote(line, i + 1, c);
        if (close == std::string_view::npos) {
          open_quote = c;
          break;
        }
        i = close;
        node_start = false;
      } else if ((c == '&' || c == '!') && node_start) {
        // An anchor or a tag: the node itself comes after it.
        while (i + 1 < line.size() && !std::strchr(" \t,[]{}", line[i + 1])) ++i;
      } else {
        node_start = false;  // plain text, in which brackets and quotes are text too
      }
    }
  }
  return content_seen;
}

class Walk {
 public:
  Walk(const YamlDocument& doc, const YamlLimits& limits) : doc_(doc), limits_(limits) {}

  void visit(const YAML::Node& node, int depth) {
    if (depth > limits_.max_depth && (node.IsSequence() || node.IsMap())) {
      doc_.fail(node, "nesting deeper than " + std::to_string(limits_.max_depth) + " levels");
    }
    if (++count_ > limits_.max_nodes) {
      doc_.fail(node, "the file expands to more than " + std::to_string(limits_.max_nodes) +
                          " values (an alias counts its whole value each time it is used)");
    }
    if (node.IsSequence()) {
      for (const auto& item : node) visit(item, depth + 1);
    } else if (node.IsMap()) {
      std::set<std::string> keys;
      for (const auto& entry : node) {
        if (!entry.first.IsScalar()) doc_.fail(entry.first, "a map key must be a plain name");
        if (!keys.insert(entry.first.Scalar()).second) {
          doc_.fail(entry.first, "duplicate key " + YamlDocument::describe(entry.first));
        }
        visit(entry.second, depth + 1);
      }
    }
  }

 private:
  const YamlDocument& doc_;
  const YamlLimits& limits_;
  std::size_t count_ = 0;
};

// YAML allows a "+" before a number, which from_chars does not read; "+-3" stays refused.
std::string_view without_plus(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

std::string size_text(std::size_t bytes) {
  return bytes % (1 << 20) == 0 ? std::to_string(bytes >> 20) + " MiB"
                                : std::to_string(bytes) + " bytes";
}

}  // namespace

YamlDocument YamlDocument::parse(std::string_view text, std::string file,
                                 const YamlLimits& limits) {
  if (text.size() > limits.max_bytes) {
    throw LoadError(file, 1, 1,
                    "the file is larger than the limit of " + size_text(limits.max_bytes));
  }
  if (text.find('\0') != std::string_view::npos) {
    throw LoadError(file, 1, 1, "not a text file (it holds a zero byte)");
  }
  const bool has_content = prescan(text, file, limits.max_depth);
  YAML::Node root;
  try {
    root = YAML::Load(std::string(text));
  } catch (const YAML::Exception& e) {
    const int line = e.mark.line < 0 ? 1 : e.mark.line + 1;
    const int column = e.mark.column < 0 ? 1 : e.mark.column + 1;
    // The library's own recursion guard, for nesting the estimate above misread.
    if (dynamic_cast<const YAML::DeepRecursion*>(&e)) {
      throw LoadError(file, line, column,
                      "nesting deeper than " + std::to_string(limits.max_depth) + " levels");
    }
    throw LoadError(file, line, column, "not valid YAML: " + e.msg);
  }
  YamlDocument doc(std::move(file), root);
  if (!has_content) {
    throw LoadError(doc.file_, 1, 1, "the file is empty: expected a map of settings");
  }
  if (!root.IsMap())
    doc.fail(root, "expected a map at the top of the file, found " + describe(root));
  Walk(doc, limits).visit(root, 0);
  return doc;
}

bool YamlDocument::parse_int(std::string_view text, std::int64_t& out) {
  text = without_plus(text);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool YamlDocument::parse_float(std::string_view text, double& out) {
  text = without_plus(text);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() &&
         std::isfinite(out);
}

YamlDocument YamlDocument::read_file(const std::filesystem::path& path, std::string display_name,
                                     const YamlLimits& limits) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw LoadError(display_name, 1, 1, "cannot be read: " + ec.message());
  if (size > limits.max_bytes) {
    throw LoadError(display_name, 1, 1,
                    "the file is larger than the limit of " + size_text(limits.max_bytes));
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LoadError(display_name, 1, 1, "cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw LoadError(display_name, 1, 1, "cannot be read");
  return parse(text.str(), std::move(display_name), limits);
}

LoadError YamlDocument::error(const YAML::Node& at, const std::string& message) const {
  const YAML::Mark mark = at.IsDefined() ? at.Mark() : YAML::Mark::null_mark();
  const int line = mark.line < 0 ? 1 : mark.line + 1;
  const int column = mark.column < 0 ? 1 : mark.column + 1;
  return LoadError(file_, line, column, message);
}

void YamlDocument::fail(const YAML::Node& at, const std::string& message) const {
  throw error(at, message);
}

std::string YamlDocument::describe(const YAML::Node& node) {
  if (!node.IsDefined() || node.IsNull()) return "null";
  if (node.IsSequence()) return "a list";
  if (node.IsMap()) return "a map";
  std::string text = node.Scalar();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return "'" + text + "'";
}

bool YamlDocument::is_plain(const YAML::Node& node) { return node.IsScalar() && node.Tag() == "?"; }

bool YamlDocument::parse_bool(std::string_view text, bool& out) {
  if (text == "true" || text == "True" || text == "TRUE") {
    out = true;
  } else if (text == "false" || text == "False" || text == "FALSE") {
    out = false;
  } else {
    return false;
  }
  return true;
}

bool YamlDocument::read_bool(const YAML::Node& node) const {
  bool value = false;
  if (is_plain(node) && parse_bool(node.Scalar(), value)) return value;
  fail(node, "expected true or false, found " + describe(node));
}

std::int64_t YamlDocument::read_int(const YAML::Node& node) const {
  std::int64_t value = 0;
  if (is_plain(node) && parse_int(node.Scalar(), value)) return value;
  fail(node, "expected an integer, found " + describe(node));
}

double YamlDocument::read_float(const YAML::Node& node) const {
  double value = 0;
  if (is_plain(node) && parse_float(node.Scalar(), value)) return value;
  fail(node, "expected a number, found " + describe(node));
}

std::string YamlDocument::read_string(const YAML::Node& node) const {
  if (node.IsScalar()) return node.Scalar();
  fail(node, "expected a text, found " + describe(node));
}

glm::vec3 YamlDocument::read_vec3(const YAML::Node& node) const {
  if (!node.IsSequence() || node.size() != 3) {
    fail(node, "expected [x, y, z] (3 numbers), found " + describe(node) +
                   (node.IsSequence() ? " of " + std::to_string(node.size()) : ""));
  }
  return {read_float(node[0]), read_float(node[1]), read_float(node[2])};
}

glm::vec4 YamlDocument::read_color(const YAML::Node& node) const {
  if (!node.IsSequence() || node.size() != 4) {
    fail(node, "expected a colour [r, g, b, a] (4 numbers), found " + describe(node) +
                   (node.IsSequence() ? " of " + std::to_string(node.size()) : ""));
  }
  return {read_float(node[0]), read_float(node[1]), read_float(node[2]), read_float(node[3])};
}

void YamlDocument::expect_map(const YAML::Node& node, std::string_view what) const {
  if (!node.IsMap())
    fail(node, "expected " + std::string(what) + " (a map), found " + describe(node));
}

void YamlDocument::expect_sequence(const YAML::Node& node, std::string_view what) const {
  if (!node.IsSequence()) {
    fail(node, "expected " + std::string(what) + " (a list), found " + describe(node));
  }
}

void YamlDocument::check_keys(const YAML::Node& map,
                              std::initializer_list<std::string_view> allowed,
                              std::string_view what) const {
  for (const auto& entry : map) {
    const std::string& key = entry.first.Scalar();
    bool known = false;
    for (auto a : allowed) known = known || a == key;
    if (known) continue;
    std::string list;
    for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    fail(entry.first, "unknown key " + describe(entry.first) + " in " + std::string(what) +
                          " (expected one of: " + list + ")");
  }
}

YAML::Node YamlDocument::require(const YAML::Node& map, const char* key,
                                 std::string_view what) const {
  YAML::Node value = map[key];
  if (!value.IsDefined()) {
    fail(map, std::string(what) + " needs '" + key + "'");
  }
  return value;
}

}  // namespace engine
