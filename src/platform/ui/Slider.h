#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

namespace engine {

// A value between `min_value` and `max_value`. The value always reads within the range (when
// the minimum exceeds the maximum, as the minimum). In a running scene a write outside the
// range is clamped, and every change of the value raises `on_value_changed` with it (a float),
// also a change caused by moving the range. Scene files may list the fields in any order: the
// value they write is kept as written and only read within the range.
class Slider : public Component {
 public:
  Event on_value_changed;

  float min_value() const { return min_; }
  void set_min_value(float value);
  float max_value() const { return max_; }
  void set_max_value(float value);

  float value() const;
  // An exception in a listener reaches the caller, whose step it ends.
  void set_value(float value);
  void set_value_without_notify(float value);
  // As a player drags it: one step of its own (see Toggle::set_by_player).
  void set_by_player(float value);

 private:
  void write(float value, bool notify);
  void settle(float before);

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
};

}  // namespace engine
