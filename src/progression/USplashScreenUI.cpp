#include "progression/USplashScreenUI.h"

#include <cstddef>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/services/AdService.h"

namespace {

constexpr const char* kCountdown = "SkipCountdown";

}  // namespace

void USplashScreenUI::start() {
  // The one place the game sets up its adverts; the service's key is the platform build's.
  engine().service<engine::AdService>().initialize({}, false);
  ProgreesSlider->object().set_active(false);
  invoke_repeating(kCountdown, 1.0, 1.0, [this] { SkipCountdown(); });
  for (const USS& entry : m_SplashScreens) entry.SplashUI->object().set_active(false);
  start_sequence(SplashSequence());
  if (SkipUI && SkipUI->active_self()) SkipUI->set_active(false);
}

void USplashScreenUI::Skip() { StartFade(); }

void USplashScreenUI::SkipCountdown() {
  --TimeForSkip;
  if (TimeForSkip > 0) return;
  cancel_invoke(kCountdown);
  if (SkipUI) SkipUI->set_active(true);
}

// Each panel's time is read by the loop count, its gap by the panel shown; the two agree, since
// the last panel starts the fade instead of moving on.
engine::Sequence USplashScreenUI::SplashSequence() {
  for (std::size_t i = 0; i < m_SplashScreens.size(); ++i) {
    Entry(current).SplashUI->object().set_active(true);
    co_await engine::wait_seconds(m_SplashScreens.at(i).m_time);
    // A copy: the list may change while the sequence waits.
    const USS shown = Entry(current);
    shown.SplashUI->Hide();
    co_await engine::wait_seconds(shown.WaitForNext);
    if (static_cast<std::size_t>(current) + 1 < m_SplashScreens.size()) {
      ++current;
    } else {
      StartFade();
    }
  }
}

const USS& USplashScreenUI::Entry(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_SplashScreens.size()) {
    throw engine::MissingReference("no splash entry " + std::to_string(index) + " of " +
                                   std::to_string(m_SplashScreens.size()));
  }
  return m_SplashScreens[static_cast<std::size_t>(index)];
}

// Skip and the end of the panels both lead here; whichever comes first fades and loads, and the
// other finds the fade under way.
void USplashScreenUI::StartFade() {
  if (fadeStarted) return;
  fadeStarted = true;
  start_sequence(FadeAndLoad());
}

// By frame time, so the fade takes about a second from transparent at any frame rate.
engine::Sequence USplashScreenUI::FadeAndLoad() {
  glm::vec4 color = Black->color();
  while (color.a < 1.0f) {
    color.a += static_cast<float>(engine().time().delta_time());
    Black->set_color(color);
    co_await engine::next_frame();
  }
  engine().load_scene(NextLevel);
}

template <>
const engine::Registered engine::Registration<USS>::registered =
    engine::register_record<USS>("USS")  // a panel, its display time and its gap
        .field("SplashUI", &USS::SplashUI)
        .field("m_time", &USS::m_time)
        .field("WaitForNext", &USS::WaitForNext);

template <>
const engine::Registered engine::Registration<USplashScreenUI>::registered =
    engine::register_component<USplashScreenUI>("USplashScreenUI")
        .field("NextLevel", &USplashScreenUI::NextLevel)
        .field("m_SplashScreens", &USplashScreenUI::m_SplashScreens)
        .field("SkipWhenLoadLevel", &USplashScreenUI::SkipWhenLoadLevel)
        .field("HideLoadingWhenLoad", &USplashScreenUI::HideLoadingWhenLoad)
        .field("TimeForSkip", &USplashScreenUI::TimeForSkip)
        .field("SkipUI", &USplashScreenUI::SkipUI)
        .field("Black", &USplashScreenUI::Black)
        .field("ProgreesSlider", &USplashScreenUI::ProgreesSlider)
        .field("Loading", &USplashScreenUI::Loading)
        .field("current", &USplashScreenUI::current, engine::State)
        .method("Skip", &USplashScreenUI::Skip);
