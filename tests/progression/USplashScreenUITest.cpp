#include <gtest/gtest.h>

#include <cstddef>

#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "progression/USplash.h"
#include "progression/USplashScreenUI.h"
#include "support/EngineTestSupport.h"

namespace {

// One panel of 0.2 s with a 0.2 s gap, so the panels end 0.4 s after the start, while a fade
// begun by skip still runs. Sequences running are counted, as a second fade would look the same
// on screen as the first.
struct SplashFade : ::testing::Test {
  SplashFade() {
    scene.source->add("MainMenu");
    splash = &scene.create("Splash").add_component<USplashScreenUI>();
    black = &scene.create("Black").add_component<engine::Image>();
    black->set_color({0, 0, 0, 0});
    splash->Black = black;
    splash->ProgreesSlider = &scene.create("Progress").add_component<engine::Slider>();
    USS entry;
    auto& panel = scene.create("Panel").add_component<USplash>();
    panel.HideTime = 0;  // no hide of its own left running
    entry.SplashUI = &panel;
    entry.m_time = 0.2f;
    entry.WaitForNext = 0.2f;
    splash->m_SplashScreens.push_back(entry);
    scene.run(1);
  }
  std::size_t running() { return scene.engine.scheduler().active_count(); }

  engine::testing::TestScene scene;
  USplashScreenUI* splash = nullptr;
  engine::Image* black = nullptr;
};

TEST_F(SplashFade, SkipWhileFadingStartsNoSecondFade) {
  const std::size_t before = running();
  splash->Skip();
  const std::size_t fading = running();
  EXPECT_EQ(fading, before + 1);
  splash->Skip();
  EXPECT_EQ(running(), fading);
  // The panels end during the fade and leave it alone.
  scene.run_seconds(0.5);
  EXPECT_EQ(running(), fading - 1);
  EXPECT_NEAR(black->color().a, 0.5f, 0.05f);
  scene.run_seconds(0.6);
  EXPECT_EQ(scene.engine.active_scene_name(), "MainMenu");
  EXPECT_EQ(scene.engine.loaded_count("MainMenu"), 1);
}

TEST_F(SplashFade, SkipDuringTheSplashsOwnFadeStartsNoSecondFade) {
  scene.run_seconds(0.5);
  const std::size_t fading = running();
  EXPECT_GT(black->color().a, 0.0f);
  splash->Skip();
  EXPECT_EQ(running(), fading);
}

}  // namespace
