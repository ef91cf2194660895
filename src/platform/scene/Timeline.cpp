/*
 * Stamps each event with the clock's time and frame, or zeros without a clock, passes it to the
 * listener and, while retention is on, stores it for counting.
 */
#include "platform/scene/Timeline.h"

#include <algorithm>

namespace engine {

const Value* find_field(const EventFields& fields, std::string_view name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return &value;
  }
  return nullptr;
}

const Value* Timeline::Event::field(std::string_view name) const {
  return find_field(fields, name);
}

void Timeline::emit(std::string kind, EventFields fields) {
  const auto [time, frame] = clock_ ? clock_() : std::pair<double, std::int64_t>{0.0, 0};
  Event event{time, frame, std::move(kind), std::move(fields)};
  // The listener goes first because storing the event moves its kind and fields away.
  if (listener_) listener_(event);
  if (retain_) events_.push_back(std::move(event));
}

std::size_t Timeline::count(std::string_view kind) const {
  return static_cast<std::size_t>(std::count_if(events_.begin(), events_.end(),
                                                [&](const Event& e) { return e.kind == kind; }));
}

}  // namespace engine
