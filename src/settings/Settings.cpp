/*
 * Carries values between the widgets of the settings screen and the preference store. On start the
 * stored values flow into the widgets; after that each registered handler writes one key. The
 * switches share SaveToggle, which waits for the end of the frame, while the slider, quality and
 * resolution handlers store at once. Quality alone also takes effect on the screen here; the
 * others are only stored.
 */
#include "settings/Settings.h"

#include <string_view>

#include "platform/scene/Engine.h"
#include "platform/services/Screen.h"

namespace {

// The label of a quality level the screen offers; empty for the others.
std::string_view QualityLabel(int level) {
  // Levels 1, 2 and 4 get no label, which ShowLabel takes as a sign to change nothing.
  switch (level) {
    case 0:
      return "Fastest";
    case 3:
      return "Good";
    case 5:
      return "Fantastic";
    default:
      return {};
  }
}

// Labels a stored resolution, which is a screen height. SmoothFollow turns the same three heights
// into screen sizes, so a new one has to be added in both places.
std::string_view ResolutionLabel(int height) {
  switch (height) {
    case 506:
      return "506";
    case 720:
      return "720P";
    case 1080:
      return "1080P";
    default:
      return {};
  }
}

// An empty label means the value is not one the screen offers; the text already on display then
// stays.
void ShowLabel(const engine::Ref<engine::Text>& label, std::string_view text) {
  if (!text.empty()) label->set_text(std::string(text));
}

// Must be a height that ResolutionLabel knows, since start shows its label without the check for
// an empty one.
constexpr int kFirstResolution = 720;

}  // namespace

// The widgets take the stored state without raising their change events: opening the screen
// must not write anything back (a slider's range would otherwise clamp and store the view
// distance, and every switch would store itself).
void Settings::start() {
  AmbientSound->set_is_on_without_notify(pref::is_yes(pref::kAmbientSound));
  fog->set_is_on_without_notify(pref::is_yes(pref::kFog));
  ShowFPS->set_is_on_without_notify(pref::is_yes(pref::kShowFPS));
  Bloom->set_is_on_without_notify(pref::is_yes(pref::kBloom));
  amplifyColor->set_is_on_without_notify(pref::is_yes(pref::kAmplifyColor));
  viewDistance->set_value_without_notify(pref::get(pref::kViewDistance));
  ShowLabel(qualityState, QualityLabel(pref::get(pref::kQuality)));
  // 0 stands for never chosen. This is the one value that start stores itself, so that the label
  // and the store agree from the first visit on.
  if (pref::get(pref::kResolution) == 0) {
    pref::set(pref::kResolution, kFirstResolution);
    resolutionState->set_text(std::string(ResolutionLabel(kFirstResolution)));
  } else {
    ShowLabel(resolutionState, ResolutionLabel(pref::get(pref::kResolution)));
  }
}

void Settings::Set_AmbientSound() { start_sequence(SaveToggle(AmbientSound, pref::kAmbientSound)); }

void Settings::SetFPS() { start_sequence(SaveToggle(ShowFPS, pref::kShowFPS)); }

void Settings::SetBloom() { start_sequence(SaveToggle(Bloom, pref::kBloom)); }

void Settings::SetAmplifyColor() { start_sequence(SaveToggle(amplifyColor, pref::kAmplifyColor)); }

void Settings::SetFog() { start_sequence(SaveToggle(fog, pref::kFog)); }

// Both parameters are taken by value because the sequence outlives the handler that started it:
// they must still be there after the wait.
engine::Sequence Settings::SaveToggle(engine::Ref<engine::Toggle> toggle, pref::Key<int> key) {
  co_await engine::end_of_frame();
  // Reads the switch only now, so two flips within one frame both store the final state.
  pref::set_yes(key, toggle->is_on());
}

// Stores the slider's value as it stands during the call, without the wait the switches have.
void Settings::SaveViewDistance() { pref::set(pref::kViewDistance, viewDistance->value()); }

void Settings::SetQualityLevel(int id) {
  pref::set(pref::kQuality, id);
  // Applied at once, unlike the resolution, so the new quality shows while the screen is still
  // open.
  engine().service<engine::Screen>().set_quality_level(id);
  ShowLabel(qualityState, QualityLabel(id));
}

void Settings::SetResolution(int id) {
  // Only stored: SmoothFollow sets the screen size when its scene starts. For example, 506 shows
  // "506" here and becomes 900 by 506 there.
  pref::set(pref::kResolution, id);
  ShowLabel(resolutionState, ResolutionLabel(id));
}

template <>
const engine::Registered engine::Registration<Settings>::registered =
    engine::register_component<Settings>("Settings")
        .field("AmbientSound", &Settings::AmbientSound)
        .field("ShowFPS", &Settings::ShowFPS)
        .field("Bloom", &Settings::Bloom)
        .field("amplifyColor", &Settings::amplifyColor)
        .field("fog", &Settings::fog)
        .field("viewDistance", &Settings::viewDistance)
        .field("qualityState", &Settings::qualityState)
        .field("resolutionState", &Settings::resolutionState)
        .method("Set_AmbientSound", &Settings::Set_AmbientSound)
        .method("SetFPS", &Settings::SetFPS)
        .method("SetBloom", &Settings::SetBloom)
        .method("SetAmplifyColor", &Settings::SetAmplifyColor)
        .method("SetFog", &Settings::SetFog)
        .method("SaveViewDistance", &Settings::SaveViewDistance)
        .method("SetQualityLevel", &Settings::SetQualityLevel)
        .method("SetResolution", &Settings::SetResolution);
