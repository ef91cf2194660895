#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/scene/Entity.h"
#include "platform/time/Sequence.h"
#include "platform/time/TimerWheel.h"

namespace engine {

class Component;

// Runs the timed sequences of one engine. Sequences live in a slot table; waits on time go
// to a timing wheel so that a frame only touches the sequences it resumes. Nothing is
// allocated per resume once the tables have grown to their working size.
class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Adopts the sequence and runs its first step at once. `stops_on_deactivate` is false for
  // scheduled calls, which keep running while their object is inactive.
  SequenceHandle start(Component& owner, Sequence sequence, bool stops_on_deactivate = true);
  bool running(std::uint32_t slot, std::uint32_t generation) const;
  void stop(std::uint32_t slot, std::uint32_t generation);
  // Stops every sequence of `owner` (only those that stop on deactivation, if asked).
  void stop_owned_by(Component& owner, bool deactivation_only = false);
  // Stops everything; used when a scene ends.
  void stop_all();

  // Frame phases (see Engine::frame).
  void set_clock(double scaled_time, double unscaled_time);
  void run_due();
  void run_end_of_frame();

  double scaled_time() const { return scaled_now_; }
  double unscaled_time() const { return unscaled_now_; }
  std::size_t active_count() const { return active_; }

  // Called by the awaiters. A timed wait starts at wait_start().
  double wait_start(std::uint32_t slot, bool realtime) const;
  // `paced`: a wait that follows at once counts from `due` (see wait_start).
  void wait_until_time(std::uint32_t slot, double due, bool realtime, bool paced);
  void wait_next_frame(std::uint32_t slot);
  void wait_end_of_frame(std::uint32_t slot);
  void wait_condition(std::uint32_t slot, const std::function<bool()>* condition);

  // Waits end within this margin of their due time, so that a wait of 1 s started at a frame
  // boundary ends on the frame a person would expect despite rounding of summed frame times.
  static constexpr double kTimeEpsilon = 1e-6;

 private:
  struct Slot {
    Sequence::Handle handle;
    Component* owner = nullptr;
    const char* name = nullptr;  // the step name its errors are logged under
    std::uint32_t generation = 1;
    // The owner's sequences form a list through their slots.
    std::uint32_t owner_prev = kNoIndex;
    std::uint32_t owner_next = kNoIndex;
    const std::function<bool()>* condition = nullptr;
    bool running = false;
    bool stop_requested = false;
    bool stops_on_deactivate = true;
    bool paced = false;  // its timed wait sets the start of the next
  };
  struct Waiting {
    std::uint32_t slot;
    std::uint32_t generation;
  };
  void resume(std::uint32_t slot);
  void release(std::uint32_t slot);
  void link(std::uint32_t slot, Component& owner);
  void unlink(std::uint32_t slot);
  void resume_due(TimerWheel& wheel, double now);

  std::vector<Slot> slots_;
  // The first slot of each owner's list.
  std::unordered_map<const Component*, std::uint32_t> owner_heads_;
  std::vector<std::uint32_t> free_;
  TimerWheel timers_;
  TimerWheel realtime_timers_;
  std::vector<TimerWheel::Timer> due_timers_;
  // Next-frame waits begun in the current frame, and those begun before it (due now).
  std::vector<Waiting> next_frame_, next_frame_due_;
  std::vector<Waiting> end_of_frame_, end_of_frame_running_;
  std::vector<Waiting> conditions_, conditions_running_;
  // The sequence being resumed by its timer, and when that timer was due.
  struct Woken {
    std::uint32_t slot = kNoIndex;
    double due = 0;
    bool realtime = false;
  } woken_;
  std::size_t active_ = 0;
  double scaled_now_ = 0;
  double unscaled_now_ = 0;
  double scaled_before_ = 0;  // the previous frame's clock
  double unscaled_before_ = 0;
};

}  // namespace engine
