#pragma once

#include <optional>
#include <string_view>

#include "platform/scene/EngineService.h"

namespace engine {

class Engine;

enum class ScreenOrientation { LandscapeLeft, LandscapeRight, Portrait, Auto };

// "landscape-left", "landscape-right", "portrait", "auto".
std::string_view orientation_name(ScreenOrientation orientation);
std::optional<ScreenOrientation> parse_orientation(std::string_view name);

// The display and the quality settings. Every change of the display's state emits the
// timeline event "screen" {width, height, fullscreen, orientation} with the whole new state,
// and every change of the quality level "quality" {level}; setting a value it already has
// emits nothing. Headless, the orientation does not swap width and height.
class Screen : public EngineService {
 public:
  // Quality levels run from 0 (lowest) to kQualityLevels - 1.
  static constexpr int kQualityLevels = 6;

  explicit Screen(Engine& engine);

  ScreenOrientation orientation() const { return orientation_; }
  void set_orientation(ScreenOrientation orientation);

  int width() const { return width_; }
  int height() const { return height_; }
  bool fullscreen() const { return fullscreen_; }
  // A width or height below 1 is refused with a warning in the developer log.
  void set_resolution(int width, int height, bool fullscreen);
  void set_fullscreen(bool fullscreen) { set_resolution(width_, height_, fullscreen); }

  int quality_level() const { return quality_level_; }
  // Levels outside the range are brought into it, with a warning.
  void set_quality_level(int level);

  // Frames per second the game asks for; 0 or less means the platform's default. Headless,
  // frames run at the scenario's rate whatever is asked.
  int target_frame_rate() const { return target_frame_rate_; }
  void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }

 private:
  void emit_screen();

  Engine& engine_;
  ScreenOrientation orientation_ = ScreenOrientation::LandscapeLeft;
  int width_ = 1920;
  int height_ = 1080;
  bool fullscreen_ = true;
  int quality_level_ = 2;
  int target_frame_rate_ = -1;
};

}  // namespace engine
