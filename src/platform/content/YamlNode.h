#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class YamlNode;

// A parsed file kept compact: one record per node, the children of every list and map side by
// side in one array (a map's as key, value, key, value), and all scalar text in one buffer. A
// use of an alias is the anchored node itself, so aliases cost nothing to keep.
struct YamlTree {
  enum class Type : std::uint8_t { Null, Scalar, Sequence, Map };
  static constexpr std::uint8_t kPlain = 1;  // a scalar written without quotes or a tag

  struct Item {
    Type type;
    std::uint8_t flags;
    std::uint32_t line;    // from 1
    std::uint32_t column;  // from 1
    std::uint32_t begin;   // scalars: into `text`; lists and maps: into `children`
    std::uint32_t size;    // scalars: bytes of text; lists and maps: entries of `children`
    std::uint32_t tag;     // 1 + its index in `tags`, or 0 for none
  };

  std::vector<Item> items;
  std::vector<std::uint32_t> children;
  std::string text;
  std::vector<std::string> tags;
};

// A node of a parsed file, or an undefined node: what a map gives for a key it does not have,
// or a list past its end. A node is a view into its document's tree: it stays valid while the
// document lives.
class YamlNode {
 public:
  using Type = YamlTree::Type;

  YamlNode() = default;
  YamlNode(const YamlTree* tree, std::uint32_t index) : tree_(tree), index_(index) {}

  bool is_defined() const { return tree_ != nullptr; }
  explicit operator bool() const { return is_defined(); }
  bool is_null() const { return tree_ && item().type == Type::Null; }
  bool is_scalar() const { return tree_ && item().type == Type::Scalar; }
  bool is_sequence() const { return tree_ && item().type == Type::Sequence; }
  bool is_map() const { return tree_ && item().type == Type::Map; }
  // A scalar written without quotes or a tag: only those can be numbers, booleans or null.
  bool is_plain() const { return is_scalar() && (item().flags & YamlTree::kPlain); }

  // A scalar's text; empty for any other node.
  std::string_view scalar() const {
    if (!is_scalar()) return {};
    return std::string_view(tree_->text).substr(item().begin, item().size);
  }
  std::string text() const { return std::string(scalar()); }
  // The node's tag in full ("tag:yaml.org,2002:str", "!local"); empty when it has none.
  std::string_view tag() const;

  // The items of a list or the entries of a map; 0 for any other node.
  std::size_t size() const {
    if (is_sequence()) return item().size;
    return is_map() ? item().size / 2 : 0;
  }
  YamlNode operator[](std::size_t index) const {
    return is_sequence() && index < item().size ? child(index) : YamlNode();
  }
  YamlNode operator[](std::string_view key) const;

  // Where the node starts, from 1; 0 for an undefined node.
  int line() const { return tree_ ? static_cast<int>(item().line) : 0; }
  int column() const { return tree_ ? static_cast<int>(item().column) : 0; }

  // Whether both are the same node of the same tree.
  bool same(const YamlNode& other) const {
    return tree_ == other.tree_ && (!tree_ || index_ == other.index_);
  }

  // Walks the children array of a list (one node at a time) or a map (a key and its value).
  template <class Value, std::size_t Stride>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Value;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = Value;

    Iterator() = default;
    Iterator(const YamlTree* tree, const std::uint32_t* at) : tree_(tree), at_(at) {}

    Value operator*() const {
      if constexpr (Stride == 1) {
        return YamlNode(tree_, *at_);
      } else {
        return {YamlNode(tree_, at_[0]), YamlNode(tree_, at_[1])};
      }
    }
    // `it->first`: the entry lives in the returned holder.
    struct Arrow {
      Value value;
      const Value* operator->() const { return &value; }
    };
    Arrow operator->() const { return {**this}; }
    Iterator& operator++() {
      at_ += Stride;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      at_ += Stride;
      return before;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    const YamlTree* tree_ = nullptr;
    const std::uint32_t* at_ = nullptr;
  };
  using Entry = std::pair<YamlNode, YamlNode>;
  using ItemIterator = Iterator<YamlNode, 1>;
  using EntryIterator = Iterator<Entry, 2>;

  template <class It>
  struct Range {
    It first, last;
    It begin() const { return first; }
    It end() const { return last; }
  };

  // A list's items; nothing for any other node.
  ItemIterator begin() const { return is_sequence() ? ItemIterator(tree_, children()) : end(); }
  ItemIterator end() const {
    return is_sequence() ? ItemIterator(tree_, children() + item().size) : ItemIterator();
  }
  // A map's entries as (key, value) in file order; nothing for any other node.
  Range<EntryIterator> entries() const {
    if (!is_map()) return {};
    return {EntryIterator(tree_, children()), EntryIterator(tree_, children() + item().size)};
  }

 private:
  const YamlTree::Item& item() const { return tree_->items[index_]; }
  const std::uint32_t* children() const { return tree_->children.data() + item().begin; }
  YamlNode child(std::size_t i) const { return YamlNode(tree_, children()[i]); }

  const YamlTree* tree_ = nullptr;
  std::uint32_t index_ = 0;
};

}  // namespace engine
