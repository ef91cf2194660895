#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/LoadError.h"
#include "platform/content/YamlNode.h"

namespace engine {

// What one content or scenario file may cost to read. Nesting is limited, and every use of an
// alias counts its whole subtree again, so that no input can exhaust the stack or make a walk
// over the document explode.
struct YamlLimits {
  std::size_t max_bytes = std::size_t{8} << 20;
  int max_depth = 128;
  std::size_t max_nodes = 1'000'000;
};

// One parsed YAML file whose top level is a map. Once made, any walk over it stays within the
// limits, every map has unique scalar keys, and the file holds a single document.
class YamlDocument {
 public:
  // Both throw LoadError naming the file, line and column.
  static YamlDocument parse(std::string_view text, std::string file, const YamlLimits& limits = {});
  static YamlDocument read_file(const std::filesystem::path& path, std::string display_name,
                                const YamlLimits& limits = {});

  const std::string& file() const { return file_; }
  YamlNode root() const { return YamlNode(tree_.get(), 0); }

  // An error at the node (its line and column, or the file's start for a node with no place).
  LoadError error(const YamlNode& at, const std::string& message) const;
  [[noreturn]] void fail(const YamlNode& at, const std::string& message) const;

  // Scalar reads; each fails with "expected X, found Y".
  bool read_bool(const YamlNode& node) const;
  std::int64_t read_int(const YamlNode& node) const;
  double read_float(const YamlNode& node) const;  // an integer is accepted
  std::string read_string(const YamlNode& node) const;
  glm::vec3 read_vec3(const YamlNode& node) const;
  glm::vec4 read_color(const YamlNode& node) const;

  void expect_map(const YamlNode& node, std::string_view what) const;
  void expect_sequence(const YamlNode& node, std::string_view what) const;
  // Fails on the first key of the map that is not one of `allowed`.
  void check_keys(const YamlNode& map, std::initializer_list<std::string_view> allowed,
                  std::string_view what) const;
  // A required entry of a map; fails naming the map's place when it is missing.
  YamlNode require(const YamlNode& map, const char* key, std::string_view what) const;

  // How a node reads in a message: 'text', a list, a map, null.
  static std::string describe(const YamlNode& node);
  // A scalar written without quotes or a tag (only those can be numbers, booleans or null).
  static bool is_plain(const YamlNode& node) { return node.is_plain(); }
  // How a node reads written as YAML on one line: 3, Dialogue, [1, 2, 3], {ref: /X}.
  static std::string flow_text(const YamlNode& node);
  // Whole-text booleans and numbers as YAML writes them ("True", "+3", "-2.5e3"); non-finite
  // numbers are refused.
  static bool parse_bool(std::string_view text, bool& out);
  static bool parse_int(std::string_view text, std::int64_t& out);
  static bool parse_float(std::string_view text, double& out);

 private:
  YamlDocument(std::string file, std::shared_ptr<const YamlTree> tree)
      : file_(std::move(file)), tree_(std::move(tree)) {}

  std::string file_;
  std::shared_ptr<const YamlTree> tree_;
};

}  // namespace engine
