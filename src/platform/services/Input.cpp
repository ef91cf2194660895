/*
 * Names keys and ties presses and releases to single frames. Those made inside a frame count at
 * once; those made between frames wait until begin_frame moves them in.
 */
#include "platform/services/Input.h"

#include <array>

namespace engine {

namespace {
// Must follow the order of Key, as names and keys convert by position: "A" is at 10, the value of
// Key::A.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A",      "B", "C",
    "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N",      "O", "P",
    "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "Escape",
};
}  // namespace

std::optional<Key> parse_key(std::string_view name) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
    if (kKeyNames[i] == name) return static_cast<Key>(i);
  }
  return std::nullopt;
}

std::string_view key_name(Key key) { return kKeyNames.at(static_cast<std::size_t>(key)); }

Input::Input(Engine&) {}

void Input::press_key(Key key) {
  held_.set(index(key));
  (in_frame_ ? down_ : next_down_).set(index(key));
}

void Input::release_key(Key key) {
  held_.reset(index(key));
  (in_frame_ ? up_ : next_up_).set(index(key));
}

void Input::begin_frame() {
  down_ = next_down_;
  up_ = next_up_;
  next_down_.reset();
  next_up_.reset();
  in_frame_ = true;
}

void Input::end_frame() { in_frame_ = false; }

}  // namespace engine
