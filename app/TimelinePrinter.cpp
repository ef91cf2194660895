#include "TimelinePrinter.h"

#include <cstdio>

namespace app {

void TimelinePrinter::print(const engine::Timeline::Event& event) const {
  char head[64];
  std::snprintf(head, sizeof head, "%8.3f  f%-6lld %-12s", event.time,
                static_cast<long long>(event.frame), event.kind.c_str());
  out_ << head;
  for (const auto& [key, value] : event.fields) {
    // Paths and names read better bare; other strings keep their quotes.
    const std::string* text = value.get_if<std::string>();
    const bool bare = text && (key == "object" || key == "name" || key == "clip" || key == "key");
    out_ << ' ' << key << '=' << (bare ? *text : value.describe());
  }
  out_ << '\n';
}

}  // namespace app
