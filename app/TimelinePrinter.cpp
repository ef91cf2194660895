#include "TimelinePrinter.h"

#include <cstdio>
#include <string>

namespace app {

void TimelinePrinter::print(double time, std::int64_t frame, std::string_view kind,
                            const Fields& fields) const {
  char head[64];
  std::snprintf(head, sizeof head, "%8.3f  f%-6lld ", time, static_cast<long long>(frame));
  out_ << head << kind;
  if (!fields.empty() && kind.size() < 12) out_ << std::string(12 - kind.size(), ' ');
  for (const auto& [key, value] : fields) {
    // Paths and names read better bare; other strings keep their quotes.
    const std::string* text = value.get_if<std::string>();
    const bool bare = text && (key == "object" || key == "name" || key == "clip" || key == "key");
    out_ << ' ' << key << '=' << (bare ? *text : value.describe());
  }
  out_ << '\n';
}

}  // namespace app
