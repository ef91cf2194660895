/*
 * Fades a screen cover by moving alpha linearly over unscaled time. A request goes through
 * fade_to, which records the start, target and duration; update then derives alpha from the
 * elapsed share until set_alpha ends the fade. Since alpha is computed from the start time and not
 * accumulated, uneven frames do not bend the line.
 */
#include "platform/ui/ScreenFader.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/Engine.h"

namespace engine {

ScreenFader* ScreenFader::find(Engine& engine) {
  Scene* scene = engine.active_scene();
  return scene ? scene->find_component<ScreenFader>(true) : nullptr;
}

ScreenFader& ScreenFader::find_or_create(Engine& engine) {
  // Reuses an existing fader, even an inactive one, so repeated calls do not pile up objects.
  if (ScreenFader* found = find(engine)) return *found;
  Scene* scene = engine.active_scene();
  if (!scene) throw std::logic_error("no active scene to hold a screen fader");
  return scene->create_object("ScreenFader").add_component<ScreenFader>();
}

void ScreenFader::cover(float seconds) { fade_to(1, seconds, "cover"); }

void ScreenFader::uncover(float seconds) { fade_to(0, seconds, "uncover"); }

void ScreenFader::set_alpha(float alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
  fading_ = false;
}

void ScreenFader::fade_to(float target, float seconds, const char* action) {
  Engine& e = engine();
  e.timeline().emit("fader", {{"action", Value(action)}, {"seconds", Value(seconds)}});
  // The negated test also sends NaN down the immediate path, and it guarantees that duration_ is
  // above 0 whenever fading_ is set.
  if (!(seconds > 0)) {
    set_alpha(target);
    return;
  }
  // Starts from the current alpha, so a request may interrupt a fade: covering from 0.5 over 2 s
  // stands at 0.75 after 1 s.
  from_ = alpha_;
  to_ = target;
  started_ = e.time().unscaled_time();
  duration_ = seconds;
  fading_ = true;
}

void ScreenFader::update() {
  if (!fading_) return;
  const double progress = (engine().time().unscaled_time() - started_) / duration_;
  // Summed frame times fall a hair short of the duration; that last frame ends the fade.
  if (progress >= 1 - 1e-9) {
    set_alpha(to_);
    return;
  }
  alpha_ = from_ + (to_ - from_) * static_cast<float>(progress);
}

template <>
const Registered Registration<ScreenFader>::registered =
    register_component<ScreenFader>("ScreenFader")
        .property("alpha", &ScreenFader::alpha, &ScreenFader::set_alpha, State)
        .method("Cover", &ScreenFader::cover)
        .method("Uncover", &ScreenFader::uncover);

}  // namespace engine
