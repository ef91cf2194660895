#pragma once

#include <cstdint>

namespace engine {

// How long something started for a length of time (a clip, a particle effect) counts as
// playing: from the frame it started, at least through that frame, until the length has run
// out on the clock the owner chooses, or for ever when looping, until stopped.
class PlaybackWindow {
 public:
  void start(double now, double length, std::int64_t frame) {
    running_ = true;
    ends_at_ = now + length;
    started_frame_ = frame;
  }
  void stop() { running_ = false; }
  bool playing(double now, std::int64_t frame, bool loop) const {
    if (!running_) return false;
    return loop || frame == started_frame_ || now < ends_at_ - kTimeEpsilon;
  }

 private:
  // Summed frame times drift by far less than this; a length ending on a frame boundary ends
  // there.
  static constexpr double kTimeEpsilon = 1e-9;

  bool running_ = false;
  double ends_at_ = 0;
  std::int64_t started_frame_ = -1;
};

}  // namespace engine
