#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

#include "platform/scene/EngineService.h"

namespace engine {

class Engine;

// The hardware keys a scenario can press.
enum class Key : std::uint8_t {
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Escape,
};
inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Escape) + 1;

// "0".."9", "A".."Z", "Escape", exactly as scenarios write them; anything else is no key.
std::optional<Key> parse_key(std::string_view name);
std::string_view key_name(Key key);

// The device's input as game code reads it: keys, tilt, touch handling and the cursor.
// Key presses and releases are set by the scenario input of a frame and belong to that frame
// alone; begin_frame forgets them before the next frame's input runs. One made between frames
// (a scenario step at 0 s, before the first frame) belongs to the next frame. A held key stays
// held until it is released.
class Input : public EngineService {
 public:
  explicit Input(Engine& engine);

  bool key(Key key) const { return held_[index(key)]; }
  bool key_down(Key key) const { return down_[index(key)]; }
  bool key_up(Key key) const { return up_[index(key)]; }
  bool any_key() const { return held_.any(); }
  bool any_key_down() const { return down_.any(); }

  // Pressing a key that is held counts as a new press: scenarios need not release first.
  void press_key(Key key);
  // Reports a release even for a key that was not held.
  void release_key(Key key);

  bool simulate_mouse_with_touches() const { return simulate_mouse_with_touches_; }
  void set_simulate_mouse_with_touches(bool on) { simulate_mouse_with_touches_ = on; }

  // Gravity as the accelerometer sees it, in g; kept until changed.
  const glm::vec3& acceleration() const { return acceleration_; }
  void set_acceleration(const glm::vec3& acceleration) { acceleration_ = acceleration; }

  bool cursor_visible() const { return cursor_visible_; }
  void set_cursor_visible(bool visible) { cursor_visible_ = visible; }
  bool cursor_locked() const { return cursor_locked_; }
  void set_cursor_locked(bool locked) { cursor_locked_ = locked; }

  void begin_frame() override;
  void end_frame() override;

 private:
  static std::size_t index(Key key) { return static_cast<std::size_t>(key); }

  std::bitset<kKeyCount> held_;
  std::bitset<kKeyCount> down_;
  std::bitset<kKeyCount> up_;
  std::bitset<kKeyCount> next_down_;  // pressed between frames
  std::bitset<kKeyCount> next_up_;
  bool in_frame_ = false;
  bool simulate_mouse_with_touches_ = true;
  // A device lying flat, screen up.
  glm::vec3 acceleration_{0.0f, 0.0f, -1.0f};
  bool cursor_visible_ = true;
  bool cursor_locked_ = false;
};

}  // namespace engine
