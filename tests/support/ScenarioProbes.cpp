/*
 * Gives test scenes components that drive the engine's services and show what happened.
 * FrameCounter counts its updates and can set the time scale as it starts. ScenarioProbe wraps
 * service calls in small methods, logs two keys and counts completed rewarded ads. The
 * registrations at the end give the engine the names of the fields and methods, so a member needs
 * an entry there to be reached by name.
 */
#include "ScenarioProbes.h"

#include "platform/media/RenderSettings.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdService.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/Application.h"
#include "platform/services/Input.h"
#include "platform/services/Screen.h"

namespace testing_support {

void FrameCounter::start() {
  // A negative value leaves the time scale alone, while 0 is applied like any other.
  if (timeScaleOnStart >= 0) engine().time().set_time_scale(timeScaleOnStart);
}

void FrameCounter::update() {
  // `updates` counts this component's own updates and `lastFrame` takes the engine's frame number,
  // so the two differ for a component that joined late or was switched off for a while.
  ++updates;
  lastFrame = static_cast<int>(engine().time().frame_count());
}

void ScenarioProbe::start() {
  // Subscribed at start, so a reward completed before then is not counted. The text passed with
  // the event is ignored, and each completion adds one.
  engine().service<engine::AdService>().subscribe_rewarded_completed(
      *this, [this](const std::string&) { ++rewards; });
}

void ScenarioProbe::update() {
  const auto& input = engine().service<engine::Input>();
  for (engine::Key key : {engine::Key::A, engine::Key::Escape}) {
    const std::string name(engine::key_name(key));
    // Down and up are tested separately, so a frame that reports both logs down first.
    if (input.key_down(key)) Log("key " + name + " down");
    if (input.key_up(key)) Log("key " + name + " up");
  }
}

void ScenarioProbe::Log(const std::string& text) { engine().log().info(text); }

// The exception leaves through the caller, which lets a scenario see how a failing component step
// is handled.
void ScenarioProbe::Fail(const std::string& why) { throw engine::ValueError(why); }

// Asks for the video without a readiness check, unlike ShowRewardedIfReady, so a scenario can also
// try the case where none is ready.
void ScenarioProbe::ShowRewarded() { engine().service<engine::AdService>().show_rewarded_video(); }

void ScenarioProbe::ShowRewardedIfReady() {
  auto& ads = engine().service<engine::AdService>();
  if (ads.is_rewarded_video_ready()) ads.show_rewarded_video();
}

void ScenarioProbe::ShowInterstitial() {
  engine().service<engine::AdService>().show_interstitial();
}

void ScenarioProbe::LoadScene(const std::string& name) { engine().load_scene(name); }

void ScenarioProbe::SetSky(std::shared_ptr<engine::Material> sky) {
  engine().service<engine::RenderSettings>().set_sky(std::move(sky));
}

void ScenarioProbe::Tint(std::shared_ptr<engine::Material> material, glm::vec4 color) {
  // Checked before the pointer is used. The colour is set on the material itself, so whoever
  // shares it sees the tint too.
  if (!material) throw engine::ValueError("no material to tint");
  material->set_color("_TintColor", color);
}

void ScenarioProbe::SetResolution(int width, int height, bool fullscreen) {
  engine().service<engine::Screen>().set_resolution(width, height, fullscreen);
}

void ScenarioProbe::SetOrientation(const std::string& name) {
  const auto orientation = engine::parse_orientation(name);
  // An unknown name throws before the screen is touched, so the old orientation stays.
  if (!orientation) throw engine::ValueError("no orientation " + name);
  engine().service<engine::Screen>().set_orientation(*orientation);
}

void ScenarioProbe::SetQuality(int level) {
  engine().service<engine::Screen>().set_quality_level(level);
}

// The two flags are passed on separately, so a hidden but unlocked cursor can be asked for as
// well.
void ScenarioProbe::SetCursor(bool visible, bool locked) {
  auto& input = engine().service<engine::Input>();
  input.set_cursor_visible(visible);
  input.set_cursor_locked(locked);
}

void ScenarioProbe::OpenUrl(const std::string& address) {
  engine().service<engine::Application>().open_url(address);
}

void ScenarioProbe::Share(const std::string& subject, const std::string& text) {
  engine().service<engine::AndroidBridge>().share_text(subject, text);
}

void ScenarioProbe::Quit() { engine().quit(); }

void ScenarioProbe::SetTimeScale(float scale) { engine().time().set_time_scale(scale); }

void ScenarioProbe::StoreInt(const std::string& key, int v) { engine().prefs().set_int(key, v); }

void ScenarioProbe::Aim(engine::Ref<engine::SceneObject> at) { target = std::move(at); }

// Drawn from the engine's own generator, so the result depends on that generator's state and each
// call advances it.
void ScenarioProbe::Roll() { value = engine().random().range(0, 1000000); }

}  // namespace testing_support

// Registrations are written outside the namespace, where Registration can be specialised.
using testing_support::FrameCounter;
using testing_support::ProbeMode;
using testing_support::ScenarioProbe;

// The two counters that the component writes itself are marked State; `timeScaleOnStart` is an
// input and is not.
template <>
const engine::Registered engine::Registration<FrameCounter>::registered =
    engine::register_component<FrameCounter>("FrameCounter")
        .field("updates", &FrameCounter::updates, engine::State)
        .field("lastFrame", &FrameCounter::lastFrame, engine::State)
        .field("timeScaleOnStart", &FrameCounter::timeScaleOnStart);

// Ties each name to its number, so the pairs must stay in step with the values of ProbeMode.
template <>
const engine::Registered engine::Registration<ProbeMode>::registered =
    engine::register_enum<ProbeMode>("ProbeMode", {{"Idle", 0}, {"Busy", 1}, {"Done", 2}});

// The strings are separate from the C++ names, so renaming a member leaves its registered name as
// it was. Of the four fields only `rewards` is marked State.
template <>
const engine::Registered engine::Registration<ScenarioProbe>::registered =
    engine::register_component<ScenarioProbe>("ScenarioProbe")
        .field("value", &ScenarioProbe::value)
        .field("mode", &ScenarioProbe::mode)
        .field("target", &ScenarioProbe::target)
        .field("rewards", &ScenarioProbe::rewards, engine::State)
        .method("Log", &ScenarioProbe::Log)
        .method("Fail", &ScenarioProbe::Fail)
        .method("ShowRewarded", &ScenarioProbe::ShowRewarded)
        .method("ShowRewardedIfReady", &ScenarioProbe::ShowRewardedIfReady)
        .method("ShowInterstitial", &ScenarioProbe::ShowInterstitial)
        .method("LoadScene", &ScenarioProbe::LoadScene)
        .method("SetSky", &ScenarioProbe::SetSky)
        .method("Tint", &ScenarioProbe::Tint)
        .method("SetResolution", &ScenarioProbe::SetResolution)
        .method("SetOrientation", &ScenarioProbe::SetOrientation)
        .method("SetQuality", &ScenarioProbe::SetQuality)
        .method("SetCursor", &ScenarioProbe::SetCursor)
        .method("OpenUrl", &ScenarioProbe::OpenUrl)
        .method("Share", &ScenarioProbe::Share)
        .method("Quit", &ScenarioProbe::Quit)
        .method("SetTimeScale", &ScenarioProbe::SetTimeScale)
        .method("StoreInt", &ScenarioProbe::StoreInt)
        .method("Aim", &ScenarioProbe::Aim)
        .method("Roll", &ScenarioProbe::Roll);
