#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Timers keyed by due time, for the scheduler. A hashed timing wheel: slots of 1/256 s cover
// the next 8 s and are emptied in time order as the clock passes them; later timers wait in a
// heap until they come within the window. Pushing and taking a timer are O(1) (amortised for
// far timers) and allocate nothing once the slots have grown to their working size.
class TimerWheel {
 public:
  struct Timer {
    double due;
    std::uint32_t slot;
    std::uint32_t generation;
  };

  TimerWheel();

  void push(const Timer& timer);
  // Appends every timer due at `now` (within `epsilon`) to `out`, in order of their slot, and
  // in order of insertion within a slot.
  void take_due(double now, double epsilon, std::vector<Timer>& out);
  std::size_t size() const { return size_; }

 private:
  static constexpr double kSlotSeconds = 1.0 / 256.0;
  static constexpr std::int64_t kSlots = 2048;

  static std::int64_t key_of(double time);
  void place(const Timer& timer, std::int64_t key);
  void pull_from_far();
  // Hands an emptied slot's buffer to the spares.
  void release(std::vector<Timer>& slot);
  static bool later(const Timer& a, const Timer& b) { return a.due > b.due; }

  std::vector<std::vector<Timer>> slots_;
  // Buffers of emptied slots, handed to slots that fill up, so that memory follows the live
  // timers rather than every slot keeping its largest size.
  std::vector<std::vector<Timer>> spare_;
  std::vector<Timer> far_;   // min-heap by due time
  std::int64_t cursor_ = 0;  // first key not yet emptied
  std::size_t size_ = 0;
};

}  // namespace engine
