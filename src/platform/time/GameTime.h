#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Frame time, scaled by the global time scale, kept in double precision. Inside a physics
// step delta_time() is the fixed step.
class GameTime {
 public:
  static constexpr double kFixedDelta = 0.02;

  double delta_time() const { return in_fixed_step_ ? kFixedDelta : delta_; }
  double unscaled_delta_time() const { return unscaled_delta_; }
  double fixed_delta_time() const { return kFixedDelta; }
  double time() const { return time_; }
  double unscaled_time() const { return unscaled_time_; }
  std::int64_t frame_count() const { return frame_; }
  bool in_fixed_step() const { return in_fixed_step_; }

  double time_scale() const { return time_scale_; }
  // Takes effect from the next frame; negative values are taken as 0.
  void set_time_scale(double scale);
  void set_time_scale_listener(std::function<void(double)> listener) {
    on_time_scale_ = std::move(listener);
  }

 private:
  friend class Engine;

  double delta_ = 0;
  double unscaled_delta_ = 0;
  double time_ = 0;
  double unscaled_time_ = 0;
  double time_scale_ = 1;
  double fixed_accumulator_ = 0;
  std::int64_t frame_ = 0;
  bool in_fixed_step_ = false;
  std::function<void(double)> on_time_scale_;
};

}  // namespace engine
