/*
 * Prints timeline events as lines, holding back those that merely continue the line before.
 * print() compares each event with last_: a continuation replaces it and raises folded_, anything
 * else first flushes the held line and is then written. Warnings and errors are also counted by
 * kind and text, for finish() to sum up. A caller that writes to the same stream must call flush()
 * first, and finish() once at the end.
 */
#include "TimelinePrinter.h"

#include <cstdio>

namespace app {

namespace {

// Null when the field is missing or is not a string; otherwise points into `fields`.
const std::string* text_field(const TimelinePrinter::Fields& fields, std::string_view key) {
  const engine::Value* value = engine::find_field(fields, key);
  return value ? value->get_if<std::string>() : nullptr;
}

}  // namespace

// Typing is tested first, so "Dr" growing to "Dri" on the very next frame is typing and not a
// rewrite. Typing may pause for any number of frames, while EveryFrame needs the frame right
// after.
TimelinePrinter::Fold TimelinePrinter::folds(const Line& previous, const Line& next) {
  if (previous.kind != "text" || next.kind != "text") return Fold::None;
  const std::string* a = text_field(previous.fields, "object");
  const std::string* b = text_field(next.fields, "object");
  const std::string* was = text_field(previous.fields, "text");
  const std::string* now = text_field(next.fields, "text");
  if (!a || !b || !was || !now || *a != *b) return Fold::None;
  if (now->size() > was->size() && now->starts_with(*was)) return Fold::Typing;
  if (next.frame == previous.frame + 1) return Fold::EveryFrame;
  return Fold::None;
}

void TimelinePrinter::print(double time, std::int64_t frame, std::string_view kind,
                            const Fields& fields) {
  Line line{time, frame, std::string(kind), fields};
  if (kind == "error" || kind == "warning") {
    const std::string* text = text_field(fields, "text");
    const std::string key = line.kind + '\n' + (text ? *text : std::string());
    auto [it, first] = log_lines_.try_emplace(key);
    ++it->second.count;
    // Kept up to date on each repeat, so finish() shows the last time and frame. A repeat returns
    // before last_ is touched and so does not interrupt a fold.
    it->second.last = line;
    if (!first) return;
    log_order_.push_back(key);
  }
  if (last_) {
    const Fold fold = folds(*last_, line);
    // One held run has one kind of fold; a change of kind flushes it. "D", "Dr", "Dri" prints "D"
    // at once and later "Dri" with "(typed in 2 more steps)".
    if (fold != Fold::None && (folded_ == 0 || fold == fold_)) {
      fold_ = fold;
      ++folded_;
      last_ = std::move(line);
      return;
    }
  }
  flush();
  write(line);
  last_ = std::move(line);
}

// Leaves last_ in place, so a later event can still continue it and start a new count.
void TimelinePrinter::flush() {
  if (folded_ == 0) return;
  const std::string count = std::to_string(folded_);
  if (fold_ == Fold::Typing) {
    write(*last_, " (typed in " + count + (folded_ == 1 ? " more step)" : " more steps)"));
  } else {
    write(*last_, folded_ == 1 ? std::string(" (rewritten on 1 more frame)")
                               : " (rewritten on each of " + count + " more frames)");
  }
  folded_ = 0;
}

void TimelinePrinter::finish() {
  flush();
  for (const std::string& key : log_order_) {
    const Repeated& r = log_lines_.at(key);
    if (r.count > 1)
      write(r.last, " (" + std::to_string(r.count) + " times in all, the last here)");
  }
  log_lines_.clear();
  log_order_.clear();
}

void TimelinePrinter::heading(double time, std::int64_t frame, std::string_view name,
                              std::string_view title) {
  flush();
  if (wrote_) out_ << '\n';
  write_head(time, frame);
  if (title.empty()) {
    out_ << "== part " << name << " ==\n";
  } else {
    out_ << "== " << title << " ==  (part " << name << ")\n";
  }
  // What follows is not typing that continues a line above the heading.
  last_.reset();
}

void TimelinePrinter::write_head(double time, std::int64_t frame) {
  char head[64];
  std::snprintf(head, sizeof head, "%8.3f  f%-6lld ", time, static_cast<long long>(frame));
  out_ << head;
  wrote_ = true;
}

void TimelinePrinter::write(const Line& line, std::string_view suffix) {
  write_head(line.time, line.frame);
  out_ << line.kind;
  // Pads the kind to 12 columns so that fields line up: "text" gets 8 spaces.
  if (!line.fields.empty() && line.kind.size() < 12)
    out_ << std::string(12 - line.kind.size(), ' ');
  for (const auto& [key, value] : line.fields) {
    // Paths and names read better bare; other strings keep their quotes.
    const std::string* text = value.get_if<std::string>();
    const bool bare = text && (key == "object" || key == "name" || key == "clip" || key == "key");
    out_ << ' ' << key << '=' << (bare ? *text : value.describe());
  }
  out_ << suffix << '\n';
}

}  // namespace app
