#include "platform/content/YamlDocument.h"

#include <libfyaml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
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

// The length of the UTF-8 sequence at `at`, or 0 when it is not one: overlong forms, surrogates
// and code points past U+10FFFF are refused as well.
std::size_t utf8_sequence(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) {
    return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
  };
  const unsigned lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// YAML text is Unicode; the parser is not given bytes it could misread (some make it loop).
void check_utf8(std::string_view text, const std::string& file) {
  int line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = utf8_sequence(text, i);
    if (length == 0) {
      throw LoadError(file, line, static_cast<int>(i - line_start) + 1,
                      "not UTF-8 text (a byte that is no part of a character)");
    }
    if (text[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
    i += length;
  }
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

// Builds the tree from the parser's events, checking the limits and keys on the way. The first
// such problem is kept while the rest of the text is still read, so that text which is not YAML
// at all is reported as such first.
class Builder {
 public:
  Builder(std::string_view text, const std::string& file, const YamlLimits& limits)
      : text_(text), file_(file), limits_(limits), tree_(std::make_shared<YamlTree>()) {
    // A diagnostic object of our own: the one a parser makes for itself is not freed with it
    // once it collects errors.
    fy_diag_cfg diag_cfg;
    fy_diag_cfg_default(&diag_cfg);
    diag_cfg.fp = nullptr;
    diag_ = fy_diag_create(&diag_cfg);
    if (!diag_) throw std::bad_alloc();
    fy_diag_set_collect_errors(diag_, true);
    fy_parse_cfg cfg{};
    cfg.flags = static_cast<fy_parse_cfg_flags>(FYPCF_QUIET | FYPCF_JSON_NONE);
    cfg.diag = diag_;
    parser_ = fy_parser_create(&cfg);
    if (!parser_) {
      fy_diag_destroy(diag_);
      throw std::bad_alloc();
    }
    iter_ = fy_token_iter_create(nullptr);
    if (!iter_) {
      fy_parser_destroy(parser_);
      fy_diag_destroy(diag_);
      throw std::bad_alloc();
    }
    fy_parser_set_string(parser_, text.data(), text.size());
  }
  ~Builder() {
    fy_token_iter_destroy(iter_);
    fy_parser_destroy(parser_);
    fy_diag_destroy(diag_);
  }
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  // The tree, which is empty when the text holds no document; throws when the text is not
  // YAML. A tree with a problem is complete up to where the problem was met.
  std::shared_ptr<YamlTree> build() {
    int documents = 0;
    while (fy_event* event = fy_parser_parse(parser_)) {
      try {
        if (event->type == FYET_DOCUMENT_START && ++documents > 1 && !problem_) {
          problem_ = located(fy_event_start_mark(event),
                             "a second YAML document: a file holds exactly one document");
        }
        if (!problem_) add(*event);
      } catch (const LoadError& e) {
        problem_ = e;
      } catch (...) {
        fy_parser_event_free(parser_, event);
        throw;
      }
      if (const fy_mark* end = fy_event_end_mark(event)) last_ = *end;
      fy_parser_event_free(parser_, event);
    }
    if (fy_parser_get_stream_error(parser_)) throw syntax_error();
    // The document is kept while its objects are built: it holds no room to grow.
    tree_->items.shrink_to_fit();
    tree_->children.shrink_to_fit();
    tree_->text.shrink_to_fit();
    return std::move(tree_);
  }

  // The first limit or key rule the text broke.
  const std::optional<LoadError>& problem() const { return problem_; }

 private:
  struct Anchor {
    std::uint32_t item;
    std::size_t values;  // the values its subtree holds, itself included
    int height;          // how many levels of lists and maps it holds, -1 for none
  };
  struct Open {
    std::uint32_t item;
    std::size_t children_from;  // into pending_
    std::size_t values_before;
    int height;
    std::string anchor;
    std::unordered_set<std::string> keys;  // once a map has more keys than is worth a scan
  };

  LoadError located(const fy_mark* mark, const std::string& message) const {
    return mark ? LoadError(file_, mark->line + 1, mark->column + 1, message)
                : LoadError(file_, 1, 1, message);
  }
  LoadError at_item(std::uint32_t item, const std::string& message) const {
    const YamlTree::Item& it = tree_->items[item];
    return LoadError(file_, static_cast<int>(it.line), static_cast<int>(it.column), message);
  }
  LoadError too_deep(std::uint32_t item) const {
    return at_item(item, "nesting deeper than " + std::to_string(limits_.max_depth) + " levels");
  }
  LoadError too_many(std::uint32_t item) const {
    return at_item(item, "the file expands to more than " + std::to_string(limits_.max_nodes) +
                             " values (an alias counts its whole value each time it is used)");
  }

  LoadError syntax_error() const {
    void* iter = nullptr;
    while (const fy_diag_error* e = fy_diag_errors_iterate(diag_, &iter)) {
      if (e->type < FYET_ERROR) continue;
      return LoadError(file_, std::max(e->line, 1), std::max(e->column, 1),
                       std::string("not valid YAML: ") + e->msg);
    }
    return located(&last_, "not valid YAML");
  }

  // Whether the next node of the innermost map is one of its keys.
  bool at_key() const {
    const Open& open = open_.back();
    return tree_->items[open.item].type == YamlTree::Type::Map &&
           (pending_.size() - open.children_from) % 2 == 0;
  }

  // A token's text as YAML reads it (escapes, folding), appended to `out`. Read through an
  // iterator, since the text libfyaml keeps in a token is not freed when the parse fails while
  // the token waits in its queue.
  void append_text(fy_token* token, std::string& out) {
    fy_token_iter_start(token, iter_);
    int error = 0;
    for (const fy_iter_chunk* chunk = nullptr;
         (chunk = fy_token_iter_chunk_next(iter_, chunk, &error));) {
      out.append(chunk->str, chunk->len);
    }
    fy_token_iter_finish(iter_);
  }
  std::string token_text(fy_token* token) {
    std::string out;
    append_text(token, out);
    return out;
  }

  // Where a node starts as written: at its anchor or tag when it has one, at the opening quote
  // or block indicator of a scalar.
  fy_mark node_start(const fy_mark* at, fy_token* value, fy_token* anchor, fy_token* tag) const {
    fy_mark start = at ? *at : fy_mark{0, 0, 0};
    if (value) {
      start = *fy_token_start_mark(value);
      const fy_scalar_style style = fy_token_scalar_style(value);
      if (style == FYSS_SINGLE_QUOTED || style == FYSS_DOUBLE_QUOTED) {
        if (start.column > 0) --start.column;
        if (start.input_pos > 0) --start.input_pos;
      } else if (style == FYSS_LITERAL || style == FYSS_FOLDED) {
        const std::size_t indicator =
            text_.substr(0, std::min(start.input_pos, text_.size())).find_last_of("|>");
        if (indicator != std::string_view::npos) start = position(indicator, start);
      }
    }
    if (anchor) start = std::min(start, before_indicator(anchor), earlier);
    if (tag) start = std::min(start, *fy_token_start_mark(tag), earlier);
    return start;
  }

  static bool earlier(const fy_mark& a, const fy_mark& b) { return a.input_pos < b.input_pos; }

  // An anchor's or alias's token starts past its '&' or '*'.
  static fy_mark before_indicator(fy_token* token) {
    fy_mark mark = *fy_token_start_mark(token);
    if (mark.column > 0) --mark.column;
    if (mark.input_pos > 0) --mark.input_pos;
    return mark;
  }

  // The place of an earlier offset, counted back from a known place.
  fy_mark position(std::size_t offset, const fy_mark& later) const {
    fy_mark out{offset, later.line, 0};
    for (std::size_t i = offset; i < later.input_pos; ++i) out.line -= text_[i] == '\n';
    std::size_t from = offset;
    while (from > 0 && text_[from - 1] != '\n') --from;
    out.column = static_cast<int>(offset - from);
    return out;
  }

  std::uint32_t new_item(YamlTree::Type type, const fy_mark* mark, fy_token* tag) {
    if (tree_->items.size() >= std::numeric_limits<std::uint32_t>::max() / 2) {
      throw located(mark, "too many values");
    }
    YamlTree::Item item{type, 0, 1, 1, 0, 0, 0};
    if (mark) {
      item.line = static_cast<std::uint32_t>(mark->line) + 1;
      item.column = static_cast<std::uint32_t>(mark->column) + 1;
    }
    if (tag) {
      tree_->tags.emplace_back(token_text(tag));
      item.tag = static_cast<std::uint32_t>(tree_->tags.size());
    }
    tree_->items.push_back(item);
    return static_cast<std::uint32_t>(tree_->items.size() - 1);
  }

  void add(fy_event& event) {
    switch (event.type) {
      case FYET_SCALAR:
        return scalar(event);
      case FYET_ALIAS:
        return alias(event);
      case FYET_SEQUENCE_START:
        return open(YamlTree::Type::Sequence, event, event.sequence_start.tag,
                    event.sequence_start.anchor);
      case FYET_MAPPING_START:
        return open(YamlTree::Type::Map, event, event.mapping_start.tag,
                    event.mapping_start.anchor);
      case FYET_SEQUENCE_END:
      case FYET_MAPPING_END:
        return close();
      default:
        return;
    }
  }

  void scalar(fy_event& event) {
    const fy_event_scalar_data& data = event.scalar;
    std::string& all_text = tree_->text;
    const std::size_t begin = all_text.size();
    append_text(data.value, all_text);
    const std::string_view text = std::string_view(all_text).substr(begin);
    const bool plain = fy_token_scalar_style(data.value) == FYSS_PLAIN && !data.tag;
    const bool null = plain && (text.empty() || text == "~" || text == "null" || text == "Null" ||
                                text == "NULL");
    const fy_mark start = node_start(nullptr, data.value, data.anchor, data.tag);
    const std::uint32_t index =
        new_item(null ? YamlTree::Type::Null : YamlTree::Type::Scalar, &start, data.tag);
    YamlTree::Item& item = tree_->items[index];
    item.flags = plain ? YamlTree::kPlain : 0;
    if (null) {
      all_text.resize(begin);
    } else {
      item.begin = static_cast<std::uint32_t>(begin);
      item.size = static_cast<std::uint32_t>(all_text.size() - begin);
    }
    if (!open_.empty() && at_key()) {
      key(index);
    } else {
      value(index, 1, -1);
    }
    if (data.anchor) anchors_[token_text(data.anchor)] = {index, 1, -1};
  }

  void alias(fy_event& event) {
    const std::string name = token_text(event.alias.anchor);
    const auto found = anchors_.find(name);
    if (found == anchors_.end()) {
      const fy_mark at = before_indicator(event.alias.anchor);
      throw located(&at, "an alias of an unknown anchor '" + name + "'");
    }
    const Anchor& anchor = found->second;
    if (!open_.empty() && at_key()) return key(anchor.item);
    const int depth = static_cast<int>(open_.size());
    if (depth + anchor.height > limits_.max_depth || values_ + anchor.values > limits_.max_nodes) {
      // Pointed at the first node of the alias's value that breaks a limit.
      std::size_t values = values_;
      walk(anchor.item, depth, values);
    }
    value(anchor.item, anchor.values, anchor.height);
  }

  void walk(std::uint32_t index, int depth, std::size_t& values) const {
    const YamlTree::Item& item = tree_->items[index];
    const bool collection =
        item.type == YamlTree::Type::Sequence || item.type == YamlTree::Type::Map;
    if (collection && depth > limits_.max_depth) throw too_deep(index);
    if (++values > limits_.max_nodes) throw too_many(index);
    if (!collection) return;
    const std::size_t step = item.type == YamlTree::Type::Map ? 2 : 1;
    for (std::size_t i = step - 1; i < item.size; i += step) {
      walk(tree_->children[item.begin + i], depth + 1, values);
    }
  }

  void open(YamlTree::Type type, fy_event& event, fy_token* tag, fy_token* anchor) {
    const fy_mark start = node_start(fy_event_start_mark(&event), nullptr, anchor, tag);
    if (!open_.empty() && at_key()) throw located(&start, "a map key must be a plain name");
    const std::uint32_t index = new_item(type, &start, tag);
    if (static_cast<int>(open_.size()) > limits_.max_depth) throw too_deep(index);
    count(index);
    if (!open_.empty()) pending_.push_back(index);
    open_.push_back(
        {index, pending_.size(), values_ - 1, 0, anchor ? token_text(anchor) : std::string(), {}});
  }

  void close() {
    Open& open = open_.back();
    YamlTree::Item& item = tree_->items[open.item];
    item.begin = static_cast<std::uint32_t>(tree_->children.size());
    item.size = static_cast<std::uint32_t>(pending_.size() - open.children_from);
    tree_->children.insert(tree_->children.end(),
                           pending_.begin() + static_cast<std::ptrdiff_t>(open.children_from),
                           pending_.end());
    pending_.resize(open.children_from);
    const Anchor done{open.item, values_ - open.values_before, open.height};
    if (!open.anchor.empty()) anchors_[std::move(open.anchor)] = done;
    open_.pop_back();
    if (!open_.empty()) open_.back().height = std::max(open_.back().height, done.height + 1);
  }

  // A value (or list item) of `values` nodes and `height` levels placed in the innermost open
  // node; the first node of all is the root.
  void value(std::uint32_t index, std::size_t values, int height) {
    if (open_.empty()) {
      count(index);
      return;
    }
    values_ += values;
    if (values_ > limits_.max_nodes) throw too_many(index);
    pending_.push_back(index);
    open_.back().height = std::max(open_.back().height, height + 1);
  }

  void count(std::uint32_t index) {
    if (++values_ > limits_.max_nodes) throw too_many(index);
  }

  // Keys are names: scalars, each once per map. Keys are not values of their own.
  void key(std::uint32_t index) {
    if (tree_->items[index].type != YamlTree::Type::Scalar) {
      throw at_item(index, "a map key must be a plain name");
    }
    Open& open = open_.back();
    const YamlNode node(tree_.get(), index);
    const std::string_view name = node.scalar();
    constexpr std::size_t kScanned = 16;
    const std::size_t before = (pending_.size() - open.children_from) / 2;
    bool repeated = false;
    if (before < kScanned) {
      for (std::size_t i = open.children_from; i < pending_.size(); i += 2) {
        repeated = repeated || YamlNode(tree_.get(), pending_[i]).scalar() == name;
      }
    } else {
      if (open.keys.empty()) {
        for (std::size_t i = open.children_from; i < pending_.size(); i += 2) {
          open.keys.emplace(YamlNode(tree_.get(), pending_[i]).scalar());
        }
      }
      repeated = !open.keys.emplace(name).second;
    }
    if (repeated) throw at_item(index, "duplicate key " + YamlDocument::describe(node));
    pending_.push_back(index);
  }

  std::string_view text_;
  const std::string& file_;
  const YamlLimits& limits_;
  fy_diag* diag_ = nullptr;
  fy_parser* parser_ = nullptr;
  fy_token_iter* iter_ = nullptr;
  std::shared_ptr<YamlTree> tree_;
  std::vector<Open> open_;
  std::vector<std::uint32_t> pending_;  // children of the open lists and maps, innermost last
  std::unordered_map<std::string, Anchor> anchors_;
  std::size_t values_ = 0;
  std::optional<LoadError> problem_;
  fy_mark last_{0, 0, 0};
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
  check_utf8(text, file);
  const bool has_content = prescan(text, file, limits.max_depth);
  Builder builder(text, file, limits);
  std::shared_ptr<const YamlTree> tree = builder.build();
  if (!has_content || tree->items.empty()) {
    throw LoadError(file, 1, 1, "the file is empty: expected a map of settings");
  }
  YamlDocument doc(std::move(file), std::move(tree));
  if (!doc.root().is_map()) {
    doc.fail(doc.root(), "expected a map at the top of the file, found " + describe(doc.root()));
  }
  if (builder.problem()) throw *builder.problem();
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
  return parse(std::move(text).str(), std::move(display_name), limits);
}

LoadError YamlDocument::error(const YamlNode& at, const std::string& message) const {
  return LoadError(file_, std::max(at.line(), 1), std::max(at.column(), 1), message);
}

void YamlDocument::fail(const YamlNode& at, const std::string& message) const {
  throw error(at, message);
}

std::string YamlDocument::describe(const YamlNode& node) {
  if (!node.is_defined() || node.is_null()) return "null";
  if (node.is_sequence()) return "a list";
  if (node.is_map()) return "a map";
  std::string text = node.text();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return "'" + text + "'";
}

std::string YamlDocument::flow_text(const YamlNode& node) {
  if (node.is_sequence()) {
    std::string out = "[";
    for (const YamlNode& item : node) out += (out.size() > 1 ? ", " : "") + flow_text(item);
    return out + "]";
  }
  if (node.is_map()) {
    std::string out = "{";
    for (const auto& [key, value] : node.entries()) {
      out += (out.size() > 1 ? ", " : "") + flow_text(key) + ": " + flow_text(value);
    }
    return out + "}";
  }
  if (!node.is_scalar()) return "~";
  const std::string_view text = node.scalar();
  // Quoted only where the text would not read back the same on its own.
  const bool plain = !text.empty() && text.front() != ' ' && text.back() != ' ' &&
                     text.find_first_of(",[]{}#&*!|>'\"%@`\n\t\\") == std::string_view::npos &&
                     text.find(": ") == std::string_view::npos && !text.starts_with("- ") &&
                     !text.starts_with("? ") && !text.ends_with(':');
  if (plain) return std::string(text);
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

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

bool YamlDocument::read_bool(const YamlNode& node) const {
  bool value = false;
  if (is_plain(node) && parse_bool(node.scalar(), value)) return value;
  fail(node, "expected true or false, found " + describe(node));
}

std::int64_t YamlDocument::read_int(const YamlNode& node) const {
  std::int64_t value = 0;
  if (is_plain(node) && parse_int(node.scalar(), value)) return value;
  fail(node, "expected an integer, found " + describe(node));
}

double YamlDocument::read_float(const YamlNode& node) const {
  double value = 0;
  if (is_plain(node) && parse_float(node.scalar(), value)) return value;
  fail(node, "expected a number, found " + describe(node));
}

std::string YamlDocument::read_string(const YamlNode& node) const {
  if (node.is_scalar()) return node.text();
  fail(node, "expected a text, found " + describe(node));
}

glm::vec3 YamlDocument::read_vec3(const YamlNode& node) const {
  if (!node.is_sequence() || node.size() != 3) {
    fail(node, "expected [x, y, z] (3 numbers), found " + describe(node) +
                   (node.is_sequence() ? " of " + std::to_string(node.size()) : ""));
  }
  return {read_float(node[0]), read_float(node[1]), read_float(node[2])};
}

glm::vec4 YamlDocument::read_color(const YamlNode& node) const {
  if (!node.is_sequence() || node.size() != 4) {
    fail(node, "expected a colour [r, g, b, a] (4 numbers), found " + describe(node) +
                   (node.is_sequence() ? " of " + std::to_string(node.size()) : ""));
  }
  return {read_float(node[0]), read_float(node[1]), read_float(node[2]), read_float(node[3])};
}

void YamlDocument::expect_map(const YamlNode& node, std::string_view what) const {
  if (!node.is_map())
    fail(node, "expected " + std::string(what) + " (a map), found " + describe(node));
}

void YamlDocument::expect_sequence(const YamlNode& node, std::string_view what) const {
  if (!node.is_sequence()) {
    fail(node, "expected " + std::string(what) + " (a list), found " + describe(node));
  }
}

void YamlDocument::check_keys(const YamlNode& map, std::initializer_list<std::string_view> allowed,
                              std::string_view what) const {
  for (const auto& entry : map.entries()) {
    const std::string_view key = entry.first.scalar();
    bool known = false;
    for (auto a : allowed) known = known || a == key;
    if (known) continue;
    std::string list;
    for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    fail(entry.first, "unknown key " + describe(entry.first) + " in " + std::string(what) +
                          " (expected one of: " + list + ")");
  }
}

YamlNode YamlDocument::require(const YamlNode& map, const char* key, std::string_view what) const {
  const YamlNode value = map[key];
  if (!value.is_defined()) {
    fail(map, std::string(what) + " needs '" + key + "'");
  }
  return value;
}

}  // namespace engine
