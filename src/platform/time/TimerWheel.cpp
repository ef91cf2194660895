#include "platform/time/TimerWheel.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Far enough for "never", small enough to keep keys exact in an int64.
constexpr double kLatest = 1e12;
}  // namespace

TimerWheel::TimerWheel() : slots_(static_cast<std::size_t>(kSlots)) {}

std::int64_t TimerWheel::key_of(double time) {
  if (!(time > 0)) return 0;
  return static_cast<std::int64_t>(std::floor(std::min(time, kLatest) / kSlotSeconds));
}

void TimerWheel::place(const Timer& timer, std::int64_t key) {
  // Overdue timers go to the slot the clock is at, so they are taken at the next pass.
  key = std::max(key, cursor_);
  auto& slot = slots_[static_cast<std::size_t>(key % kSlots)];
  if (slot.capacity() == 0 && !spare_.empty()) {
    slot.swap(spare_.back());
    spare_.pop_back();
  }
  slot.push_back(timer);
}

void TimerWheel::push(const Timer& timer) {
  ++size_;
  const std::int64_t key = key_of(timer.due);
  if (key >= cursor_ + kSlots) {
    far_.push_back(timer);
    std::push_heap(far_.begin(), far_.end(), later);
  } else {
    place(timer, key);
  }
}

void TimerWheel::pull_from_far() {
  while (!far_.empty() && key_of(far_.front().due) < cursor_ + kSlots) {
    std::pop_heap(far_.begin(), far_.end(), later);
    place(far_.back(), key_of(far_.back().due));
    far_.pop_back();
  }
}

void TimerWheel::take_due(double now, double epsilon, std::vector<Timer>& out) {
  const double horizon = now + epsilon;
  const std::int64_t now_key = key_of(horizon);
  // Slots wholly before the clock's slot are due in full.
  while (cursor_ < now_key) {
    if (size_ == far_.size()) {
      // Nothing in the wheel: jump ahead instead of walking empty slots.
      cursor_ = far_.empty() ? now_key : std::min(now_key, key_of(far_.front().due));
      pull_from_far();
      if (cursor_ >= now_key) break;
    }
    auto& slot = slots_[static_cast<std::size_t>(cursor_ % kSlots)];
    size_ -= slot.size();
    out.insert(out.end(), slot.begin(), slot.end());
    release(slot);
    ++cursor_;
    pull_from_far();
  }
  // The clock's own slot holds due and not yet due timers.
  auto& slot = slots_[static_cast<std::size_t>(cursor_ % kSlots)];
  std::size_t kept = 0;
  for (const Timer& t : slot) {
    if (t.due <= horizon) {
      out.push_back(t);
    } else {
      slot[kept++] = t;
    }
  }
  size_ -= slot.size() - kept;
  slot.resize(kept);
  if (kept == 0) release(slot);
}

void TimerWheel::release(std::vector<Timer>& slot) {
  if (slot.capacity() == 0) return;
  slot.clear();
  spare_.push_back(std::move(slot));
  std::vector<Timer>().swap(slot);
}

}  // namespace engine
