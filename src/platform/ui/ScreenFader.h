#pragma once

#include "platform/scene/Component.h"

namespace engine {

class Engine;

// Covers the screen (alpha 1) or uncovers it (alpha 0). A fade runs in unscaled time, so it
// goes on while the game is paused, and takes the given seconds from wherever alpha stands
// when it is asked for, moving linearly; 0 s (or less) is immediate. Alpha moves in the
// fader's per-frame step, starting with the frame after the request. Each request goes on the
// timeline as "fader" {action, seconds}.
class ScreenFader : public Component {
 public:
  // The active scene's first fader, inactive objects included; null when it has none or no
  // scene is active.
  static ScreenFader* find(Engine& engine);
  // That fader, or a new root object "ScreenFader" carrying one. Throws std::logic_error when
  // no scene is active.
  static ScreenFader& find_or_create(Engine& engine);

  void cover(float seconds);
  void uncover(float seconds);

  float alpha() const { return alpha_; }
  // Places alpha (kept within 0..1) and ends any fade.
  void set_alpha(float alpha);
  bool fading() const { return fading_; }

  void update();

 private:
  void fade_to(float target, float seconds, const char* action);

  float alpha_ = 0;
  float from_ = 0;
  float to_ = 0;
  double started_ = 0;  // unscaled time of the request
  double duration_ = 0;
  bool fading_ = false;
};

}  // namespace engine
