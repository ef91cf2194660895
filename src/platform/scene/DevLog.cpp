/*
 * Stamps each line with the time and frame, passes it to the sink and keeps it for counting.
 */
#include "platform/scene/DevLog.h"

#include <algorithm>

namespace engine {

void DevLog::write(Level level, std::string text) {
  const auto [time, frame] = clock_ ? clock_() : std::pair<double, std::int64_t>{0.0, 0};
  Line line{time, frame, level, std::move(text)};
  // The sink reads the line before it is moved into lines_, and gets it even when retention is
  // off.
  if (sink_) sink_(line);
  if (retain_) lines_.push_back(std::move(line));
}

std::size_t DevLog::count(std::string_view text) const {
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

std::size_t DevLog::error_count() const {
  return static_cast<std::size_t>(std::count_if(
      lines_.begin(), lines_.end(), [](const Line& l) { return l.level == Level::Error; }));
}

}  // namespace engine
