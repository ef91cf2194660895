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
    void (Settings::*save)();
    engine::Ref<engine::Toggle> Settings::*toggle;
  };
  const Case cases[] = {
      {"AmbientSound", &Settings::Set_AmbientSound, &Settings::AmbientSound},
      {"ShowFPS", &Settings::SetFPS, &Settings::ShowFPS},
      {"Bloom", &Settings::SetBloom, &Settings::Bloom},
      {"AmplifyColor", &Settings::SetAmplifyColor, &Settings::amplifyColor},
      {"Fog", &Settings::SetFog, &Settings::fog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    engine::Toggle& toggle = *(settings->*c.toggle);
    toggle.set_is_on(true);
    (settings->*c.save)();
    EXPECT_FALSE(prefs().contains(c.key));
    scene.run(1);
    EXPECT_EQ(prefs().get_int(c.key), 3);

    (settings->*c.save)();
    toggle.set_is_on(false);  // later in the same frame
    scene.run(1);
    EXPECT_EQ(prefs().get_int(c.key), 0);
  }
}

}  // namespace
