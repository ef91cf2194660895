#include "TimelinePrinter.h"

#include <cstdio>

namespace app {

namespace {

std::string text_field(const TimelinePrinter::Fields& fields, std::string_view key) {
  for (const auto& [k, v] : fields) {
    if (k == key) {
      if (const std::string* s = v.get_if<std::string>()) return *s;
    }
  }
  return {};
}

}  // namespace

void TimelinePrinter::print(double time, std::int64_t frame, std::string_view kind,
                            const Fields& fields) {
  if (kind == "text") {
    std::string object = text_field(fields, "object");
    std::string text = text_field(fields, "text");
    if (!object.empty() && object == typing_object_ && text.size() > typing_text_.size() &&
        text.starts_with(typing_text_)) {
      held_ = Held{time, frame, fields, held_ ? held_->steps + 1 : 1};
      typing_text_ = std::move(text);
      return;
    }
    flush();
    write(time, frame, kind, fields);
    typing_object_ = std::move(object);
    typing_text_ = std::move(text);
    return;
  }
  flush();
  typing_object_.clear();
  write(time, frame, kind, fields);
}

void TimelinePrinter::flush() {
  if (!held_) return;
  const Held held = std::move(*held_);
  held_.reset();
  write(held.time, held.frame, "text", held.fields,
        held.steps > 1 ? " (typed in " + std::to_string(held.steps) + " more steps)" : "");
}

void TimelinePrinter::write(double time, std::int64_t frame, std::string_view kind,
                            const Fields& fields, std::string_view suffix) const {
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
  out_ << suffix << '\n';
}

}  // namespace app
