#include "platform/content/YamlNode.h"

namespace engine {

std::string_view YamlNode::tag() const {
  if (!tree_ || item().tag == 0) return {};
  return tree_->tags[item().tag - 1];
}

// Maps of content files are small: a scan of their keys beats any index.
YamlNode YamlNode::operator[](std::string_view key) const {
  if (!is_map()) return {};
  const std::uint32_t* at = children();
  const std::uint32_t* end = at + item().size;
  for (; at != end; at += 2) {
    if (YamlNode(tree_, at[0]).scalar() == key) return YamlNode(tree_, at[1]);
  }
  return {};
}

}  // namespace engine
