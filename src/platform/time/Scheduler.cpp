#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/scene/Component.h"

namespace engine {

bool SequenceHandle::running() const {
  return scheduler_ && scheduler_->running(slot_, generation_);
}

void SequenceHandle::stop() {
  if (scheduler_) scheduler_->stop(slot_, generation_);
}

void WaitSeconds::await_suspend(detail::SequenceHandleType h) const noexcept {
  Scheduler& s = *h.promise().scheduler;
  const std::uint32_t slot = h.promise().slot;
  // A zero wait only waits for the next frame: what follows it counts from that frame.
  s.wait_until_time(slot, s.wait_start(slot, realtime) + seconds, realtime, seconds > 0);
}

void WaitUntilTime::await_suspend(detail::SequenceHandleType h) const noexcept {
  h.promise().scheduler->wait_until_time(h.promise().slot, time, false, false);
}

void NextFrame::await_suspend(detail::SequenceHandleType h) const noexcept {
  h.promise().scheduler->wait_next_frame(h.promise().slot);
}

void EndOfFrame::await_suspend(detail::SequenceHandleType h) const noexcept {
  h.promise().scheduler->wait_end_of_frame(h.promise().slot);
}

void WaitUntil::await_suspend(detail::SequenceHandleType h) const noexcept {
  h.promise().scheduler->wait_condition(h.promise().slot, &condition);
}

WaitUntil wait_for(SequenceHandle sequence) {
  return {[sequence] { return !sequence.running(); }};
}

Scheduler::~Scheduler() { stop_all(); }

SequenceHandle Scheduler::start(Component& owner, Sequence sequence, bool stops_on_deactivate) {
  Sequence::Handle handle = sequence.release();
  if (!handle) return {};
  std::uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[slot];
  s.handle = handle;
  s.name = handle.promise().name;
  s.stops_on_deactivate = stops_on_deactivate;
  s.stop_requested = false;
  s.condition = nullptr;
  handle.promise().scheduler = this;
  handle.promise().slot = slot;
  link(slot, owner);
  ++active_;
  const std::uint32_t generation = s.generation;
  resume(slot);
  return SequenceHandle(this, slot, generation);
}

bool Scheduler::running(std::uint32_t slot, std::uint32_t generation) const {
  return slot < slots_.size() && slots_[slot].generation == generation && slots_[slot].handle &&
         !slots_[slot].stop_requested;
}

void Scheduler::stop(std::uint32_t slot, std::uint32_t generation) {
  if (!running(slot, generation)) return;
  if (slots_[slot].running) {
    // A sequence stopping itself: its frame is released once the current step returns.
    slots_[slot].stop_requested = true;
  } else {
    release(slot);
  }
}

void Scheduler::stop_owned_by(Component& owner, bool deactivation_only) {
  const auto head = owner_heads_.find(&owner);
  std::uint32_t slot = head == owner_heads_.end() ? kNoIndex : head->second;
  while (slot != kNoIndex) {
    const std::uint32_t next = slots_[slot].owner_next;
    if (!deactivation_only || slots_[slot].stops_on_deactivate) {
      stop(slot, slots_[slot].generation);
    }
    slot = next;
  }
}

void Scheduler::stop_all() {
  for (std::uint32_t slot = 0; slot < slots_.size(); ++slot) {
    if (slots_[slot].handle) stop(slot, slots_[slot].generation);
  }
}

void Scheduler::set_clock(double scaled_time, double unscaled_time) {
  scaled_before_ = scaled_now_;
  unscaled_before_ = unscaled_now_;
  scaled_now_ = scaled_time;
  unscaled_now_ = unscaled_time;
  // A new frame: waits begun so far end in it, not those begun later during it.
  next_frame_due_.insert(next_frame_due_.end(), next_frame_.begin(), next_frame_.end());
  next_frame_.clear();
}

void Scheduler::wait_until_time(std::uint32_t slot, double due, bool realtime, bool paced) {
  slots_[slot].paced = paced;
  (realtime ? realtime_timers_ : timers_).push({due, slot, slots_[slot].generation});
}

void Scheduler::wait_next_frame(std::uint32_t slot) {
  next_frame_.push_back({slot, slots_[slot].generation});
}

void Scheduler::wait_end_of_frame(std::uint32_t slot) {
  end_of_frame_.push_back({slot, slots_[slot].generation});
}

void Scheduler::wait_condition(std::uint32_t slot, const std::function<bool()>* condition) {
  slots_[slot].condition = condition;
  conditions_.push_back({slot, slots_[slot].generation});
}

void Scheduler::resume_due(TimerWheel& wheel, double now) {
  due_timers_.clear();
  wheel.take_due(now, kTimeEpsilon, due_timers_);
  // Resumed only after the take, so that a sequence waiting again (even 0 s) waits a frame.
  for (const TimerWheel::Timer& t : due_timers_) {
    if (!running(t.slot, t.generation)) continue;
    if (slots_[t.slot].paced) woken_ = {t.slot, t.due, &wheel == &realtime_timers_};
    resume(t.slot);
    woken_.slot = kNoIndex;
  }
}

double Scheduler::wait_start(std::uint32_t slot, bool realtime) const {
  // A wait that follows a timed wait at once counts from when that one was due, not from the
  // frame that noticed it, so a run of short waits keeps its pace at any frame rate. What it
  // carries over is kept within the last frame, so waits shorter than a frame build no debt.
  if (woken_.slot == slot && woken_.realtime == realtime) {
    return std::max(woken_.due, realtime ? unscaled_before_ : scaled_before_);
  }
  return realtime ? unscaled_now_ : scaled_now_;
}

void Scheduler::run_due() {
  // Walked in place: a resumed sequence waiting again goes to `next_frame_`, and only the next
  // frame's set_clock adds to the due list.
  for (const Waiting& w : next_frame_due_) {
    if (running(w.slot, w.generation)) resume(w.slot);
  }
  next_frame_due_.clear();

  resume_due(timers_, scaled_now_);
  resume_due(realtime_timers_, unscaled_now_);

  conditions_running_.swap(conditions_);
  for (const Waiting& w : conditions_running_) {
    if (!running(w.slot, w.generation)) continue;
    bool ready = false;
    // Marked running so that a condition stopping its own sequence does not free the
    // condition while it runs.
    slots_[w.slot].running = true;
    const bool checked = run_step(slots_[w.slot].owner, slots_[w.slot].name,
                                  [&] { ready = (*slots_[w.slot].condition)(); });
    slots_[w.slot].running = false;
    if (!checked || slots_[w.slot].stop_requested) {
      release(w.slot);
    } else if (ready) {
      resume(w.slot);
    } else {
      conditions_.push_back(w);
    }
  }
  conditions_running_.clear();
}

void Scheduler::run_end_of_frame() {
  end_of_frame_running_.swap(end_of_frame_);
  for (const Waiting& w : end_of_frame_running_) {
    if (running(w.slot, w.generation)) resume(w.slot);
  }
  end_of_frame_running_.clear();
}

void Scheduler::resume(std::uint32_t slot) {
  Sequence::Handle handle = slots_[slot].handle;
  slots_[slot].running = true;
  slots_[slot].condition = nullptr;
  handle.resume();
  // The step may have started other sequences, so the slot table may have moved.
  Slot& s = slots_[slot];
  s.running = false;
  if (handle.promise().error) {
    // Caught inside the coroutine; reported as the step it ended.
    report_step_error(s.owner, s.name, std::exchange(handle.promise().error, nullptr));
    release(slot);
  } else if (handle.done() || s.stop_requested) {
    release(slot);
  }
}

void Scheduler::release(std::uint32_t slot) {
  Slot& s = slots_[slot];
  Sequence::Handle handle = std::exchange(s.handle, {});
  unlink(slot);
  ++s.generation;
  s.stop_requested = false;
  s.condition = nullptr;
  free_.push_back(slot);
  --active_;
  handle.destroy();
}

void Scheduler::link(std::uint32_t slot, Component& owner) {
  Slot& s = slots_[slot];
  s.owner = &owner;
  s.owner_prev = kNoIndex;
  auto [head, first] = owner_heads_.try_emplace(&owner, slot);
  s.owner_next = first ? kNoIndex : head->second;
  if (!first) slots_[head->second].owner_prev = slot;
  head->second = slot;
}

void Scheduler::unlink(std::uint32_t slot) {
  Slot& s = slots_[slot];
  if (!s.owner) return;
  if (s.owner_prev != kNoIndex) {
    slots_[s.owner_prev].owner_next = s.owner_next;
  } else if (s.owner_next != kNoIndex) {
    owner_heads_[s.owner] = s.owner_next;
  } else {
    owner_heads_.erase(s.owner);
  }
  if (s.owner_next != kNoIndex) slots_[s.owner_next].owner_prev = s.owner_prev;
  s.owner = nullptr;
  s.owner_prev = s.owner_next = kNoIndex;
}

}  // namespace engine
