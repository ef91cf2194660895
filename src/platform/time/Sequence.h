#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Scheduler;

namespace detail {
// The name of the function that made a promise: a default argument is evaluated where the call
// is, and a coroutine's promise is made by the coroutine itself. Explicit, so that no argument
// of a coroutine can be taken for it.
struct CallerName {
  explicit CallerName(const char* name) : value(name) {}
  const char* value;
};
}  // namespace detail

// A timed sequence: a coroutine owned by a component, started with
// Component::start_sequence. Written as a member function returning Sequence:
//
//   engine::Sequence LevelManager::StartLevel() {
//     co_await engine::wait_seconds(1.0);   // scaled time: nothing moves while time scale is 0
//     fader->uncover(1.0);
//     co_await engine::next_frame();
//   }
//
// The first step runs at once when started. A sequence stops at its end, through its handle,
// when its object is destroyed or deactivated, or when its scene ends. An exception (such as a
// missing reference) ends the sequence and is written to the developer log under the
// sequence's name ("LevelManager.StartLevel on /LevelManager: ..."). Sequences must not be
// capturing lambdas: their captures would die before the sequence resumes.
class Sequence {
 public:
  struct promise_type {
    explicit promise_type(detail::CallerName caller = detail::CallerName(__builtin_FUNCTION()))
        : name(caller.value) {}

    const char* name;  // the coroutine function's own name
    Scheduler* scheduler = nullptr;
    std::uint32_t slot = 0;
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&&) = delete;
  Sequence(const Sequence&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine to the scheduler.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Refers to a started sequence; stale once the sequence has ended.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  SequenceHandle(Scheduler* scheduler, std::uint32_t slot, std::uint32_t generation)
      : scheduler_(scheduler), slot_(slot), generation_(generation) {}

  bool running() const;
  void stop();
  explicit operator bool() const { return running(); }

 private:
  Scheduler* scheduler_ = nullptr;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

namespace detail {
using SequenceHandleType = std::coroutine_handle<Sequence::promise_type>;
}

struct WaitSeconds {
  double seconds;
  bool realtime = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(detail::SequenceHandleType h) const noexcept;
  void await_resume() const noexcept {}
};

// Resumes at the first frame whose scaled time reaches `time`; used for drift-free repetition.
struct WaitUntilTime {
  double time;
  bool await_ready() const noexcept { return false; }
  void await_suspend(detail::SequenceHandleType h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(detail::SequenceHandleType h) const noexcept;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(detail::SequenceHandleType h) const noexcept;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(detail::SequenceHandleType h) const noexcept;
  void await_resume() const noexcept {}
};

// Waits `seconds` of scaled game time (at least until the next frame).
inline WaitSeconds wait_seconds(double seconds) { return {seconds, false}; }
// Waits `seconds` of unscaled time; runs on while the time scale is 0.
inline WaitSeconds wait_realtime(double seconds) { return {seconds, true}; }
inline NextFrame next_frame() { return {}; }
inline EndOfFrame end_of_frame() { return {}; }
// Checked once per frame, after the per-frame calls.
inline WaitUntil wait_until(std::function<bool()> condition) { return {std::move(condition)}; }
// Waits until another sequence has ended.
WaitUntil wait_for(SequenceHandle sequence);

}  // namespace engine
