/*
 * Holds the display and quality state and announces changes on the engine's timeline. The setters
 * compare a request with the stored fields, store it, and only then emit, so an event is built
 * from the new state. Orientation and resolution share one emitter.
 */
#include "platform/services/Screen.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/scene/Engine.h"

namespace engine {

namespace {
// Indexed by enumerator value, so the order must follow ScreenOrientation: "portrait" sits at
// index 2, as Portrait does.
constexpr std::array<std::string_view, 4> kOrientationNames = {"landscape-left", "landscape-right",
                                                               "portrait", "auto"};
}  // namespace

std::string_view orientation_name(ScreenOrientation orientation) {
  // at() throws std::out_of_range for a value cast from outside the enum.
  return kOrientationNames.at(static_cast<std::size_t>(orientation));
}

std::optional<ScreenOrientation> parse_orientation(std::string_view name) {
  for (std::size_t i = 0; i < kOrientationNames.size(); ++i) {
    // The match is exact and case-sensitive: "Portrait" yields nullopt.
    if (kOrientationNames[i] == name) return static_cast<ScreenOrientation>(i);
  }
  return std::nullopt;
}

Screen::Screen(Engine& engine) : engine_(engine) {}

void Screen::set_orientation(ScreenOrientation orientation) {
  if (orientation == orientation_) return;
  orientation_ = orientation;
  emit_screen();
}

void Screen::set_resolution(int width, int height, bool fullscreen) {
  // Checked before any field changes, so a refused size also drops the fullscreen flag passed with
  // it.
  if (width < 1 || height < 1) {
    engine_.log().warning("Resolution " + std::to_string(width) + "x" + std::to_string(height) +
                          " refused: width and height must be at least 1");
    return;
  }
  if (width == width_ && height == height_ && fullscreen == fullscreen_) return;
  width_ = width;
  height_ = height;
  fullscreen_ = fullscreen;
  emit_screen();
}

void Screen::set_quality_level(int level) {
  // With six levels, 9 becomes 5 and -3 becomes 0. The warning precedes the equality test, so an
  // out-of-range request is logged even when the level stays the same.
  const int kept = std::clamp(level, 0, kQualityLevels - 1);
  if (kept != level) {
    engine_.log().warning("Quality level " + std::to_string(level) + " is out of range, using " +
                          std::to_string(kept));
  }
  if (kept == quality_level_) return;
  quality_level_ = kept;
  engine_.timeline().emit("quality", {{"level", Value(quality_level_)}});
}

void Screen::emit_screen() {
  engine_.timeline().emit("screen",
                          {{"width", Value(width_)},
                           {"height", Value(height_)},
                           {"fullscreen", Value(fullscreen_)},
                           {"orientation", Value(std::string(orientation_name(orientation_)))}});
}

}  // namespace engine
