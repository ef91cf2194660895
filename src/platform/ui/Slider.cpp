/*
 * Keeps a number readable within a movable range and announces its changes. Writes of the value go
 * through write, moves of the range through settle; both compare the value read before with the
 * one stored after, and raise the event only on a difference.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

namespace engine {

namespace {
// max(lo, min(v, hi)): the minimum wins an empty range, and NaN becomes the minimum.
float clamp_to(float v, float lo, float hi) { return std::max(lo, std::min(v, hi)); }
}  // namespace

float Slider::value() const { return clamp_to(value_, min_, max_); }

void Slider::set_value(float value) { write(value, true); }

void Slider::set_value_without_notify(float value) { write(value, false); }

void Slider::set_by_player(float value) {
  run_step(this, "onValueChanged", [&] { set_value(value); });
}

void Slider::set_min_value(float value) {
  // Must be read before min_ changes, as value() depends on it. With 0.2 in 0..1, a new minimum of
  // 0.5 gives before 0.2 and a settled 0.5, so the event is raised.
  const float before = this->value();
  min_ = value;
  settle(before);
}

void Slider::set_max_value(float value) {
  const float before = this->value();
  max_ = value;
  settle(before);
}

void Slider::write(float value, bool notify) {
  if (!in_running_scene(*this)) {
    // Stored raw: a 5 written under the range 0..1 reads as 1, and as 5 once the maximum becomes
    // 10.
    value_ = value;
    return;
  }
  const float before = this->value();
  value_ = clamp_to(value, min_, max_);
  if (notify && value_ != before) on_value_changed.invoke(Value(value_));
}

void Slider::settle(float before) {
  if (!in_running_scene(*this)) return;
  // Makes the clamped reading permanent, so widening the range later does not bring the old value
  // back.
  value_ = value();
  if (value_ != before) on_value_changed.invoke(Value(value_));
}

template <>
const Registered Registration<Slider>::registered =
    register_component<Slider>("Slider")
        .property("minValue", &Slider::min_value, &Slider::set_min_value)
        .property("maxValue", &Slider::max_value, &Slider::set_max_value)
        .property("value", &Slider::value, &Slider::set_value)
        .field("onValueChanged", &Slider::on_value_changed)
        .method("SetValueWithoutNotify", &Slider::set_value_without_notify);

}  // namespace engine
