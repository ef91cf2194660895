/*
 * Checks when the settings screen writes its switches to the preference store. The fixture builds
 * the screen with its widgets as children and runs one frame. The test then changes a toggle,
 * calls the matching save method and looks at the store before and after the frame ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Toggle.h"
#include "settings/Settings.h"
#include "support/EngineTestSupport.h"

namespace {

struct SettingsScreen : ::testing::Test {
  SettingsScreen() {
    engine::SceneObject& root = scene.create("Settings");
    settings = &root.add_component<Settings>();
    auto toggle = [&](const char* name) {
      return &root.create_child(name).add_component<engine::Toggle>();
    };
    settings->AmbientSound = toggle("AmbientSound");
    settings->ShowFPS = toggle("ShowFPS");
    settings->Bloom = toggle("Bloom");
    settings->amplifyColor = toggle("AmplifyColor");
    settings->fog = toggle("Fog");
    settings->viewDistance = &root.create_child("ViewDistance").add_component<engine::Slider>();
    settings->qualityState = &root.create_child("Quality").add_component<engine::Text>();
    settings->resolutionState = &root.create_child("Resolution").add_component<engine::Text>();
    // The widgets are all assigned before this first frame, in which the screen starts.
    scene.run(1);
  }
  engine::PreferenceStore& prefs() { return scene.engine.prefs(); }

  engine::testing::TestScene scene;
  Settings* settings = nullptr;
};

// A switch is stored as it stands at the end of the frame of its change, not at the change.
TEST_F(SettingsScreen, SwitchesAreStoredAtTheEndOfTheFrame) {
  struct Case {
    const char* key;
    // Each case pairs a store key with its save method and its toggle. The lambdas capture
    // nothing, so they convert to plain function pointers and take the screen as an argument.
    void (*save)(Settings&);
    engine::Toggle& (*toggle)(Settings&);
  };
  const Case cases[] = {
      {"AmbientSound", [](Settings& s) { s.Set_AmbientSound(); },
       [](Settings& s) -> engine::Toggle& { return *s.AmbientSound; }},
      {"ShowFPS", [](Settings& s) { s.SetFPS(); },
       [](Settings& s) -> engine::Toggle& { return *s.ShowFPS; }},
      {"Bloom", [](Settings& s) { s.SetBloom(); },
       [](Settings& s) -> engine::Toggle& { return *s.Bloom; }},
      {"AmplifyColor", [](Settings& s) { s.SetAmplifyColor(); },
       [](Settings& s) -> engine::Toggle& { return *s.amplifyColor; }},
      {"Fog", [](Settings& s) { s.SetFog(); },
       [](Settings& s) -> engine::Toggle& { return *s.fog; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    engine::Toggle& toggle = c.toggle(*settings);
    toggle.set_is_on(true);
    c.save(*settings);
    // This also shows that starting the screen stored nothing under the key. Each case has its own
    // key, so earlier cases do not disturb it.
    EXPECT_FALSE(prefs().contains(c.key));
    scene.run(1);
    // On is stored as 3 and off as 0.
    EXPECT_EQ(prefs().get_int(c.key), 3);

    // The save is asked for while the toggle is still on, so the 0 below can only come from a read
    // made later.
    c.save(*settings);
    toggle.set_is_on(false);  // later in the same frame
    scene.run(1);
    EXPECT_EQ(prefs().get_int(c.key), 0);
  }
}

}  // namespace
