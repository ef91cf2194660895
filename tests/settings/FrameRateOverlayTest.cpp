/*
 * Checks the frame rate text, the smoothing of the frame time and the two overlays that draw the
 * result. The first tests call the frame_rate functions directly. The fixture then puts both
 * overlays on one object, runs a frame and reads the labels which that frame left in the
 * GuiService. The "ShowFPS" setting is stored before the overlays are added, as it decides whether
 * they stay enabled.
 */
#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include "platform/services/Screen.h"
#include "platform/ui/GuiService.h"
#include "settings/FPS.h"
#include "settings/FPSDisplay.h"
#include "settings/FrameRateOverlay.h"
#include "support/EngineTestSupport.h"

namespace {

TEST(FrameRateText, FrameTimeWithOneDecimalAndTheRateRounded) {
  struct Case {
    float deltaTime;
    const char* text;
  };
  // The text holds 1000 x time and 1 / time: 1/60 s gives 16.67, shown as 16.7, and 60. A time of
  // zero must give the word Infinity.
  const Case cases[] = {
      {0.0f, "0.0 ms (Infinity fps)"}, {1.0f / 60.0f, "16.7 ms (60 fps)"},
      {0.025f, "25.0 ms (40 fps)"},    {0.0041666f, "4.2 ms (240 fps)"},
      {0.5f, "500.0 ms (2 fps)"},
  };
  for (const Case& c : cases) EXPECT_EQ(frame_rate::Text(c.deltaTime), c.text) << c.deltaTime;
}

TEST(FrameRateText, TheFrameTimeMovesATenthOfTheWayEachFrame) {
  float deltaTime = 0;
  // 0 + 0.1 x (0.02 - 0) is 0.002, then 0.002 + 0.1 x (0.02 - 0.002) is 0.0038.
  frame_rate::Smooth(deltaTime, 0.02);
  EXPECT_FLOAT_EQ(deltaTime, 0.002f);
  frame_rate::Smooth(deltaTime, 0.02);
  EXPECT_FLOAT_EQ(deltaTime, 0.0038f);
}

struct Overlays : ::testing::Test {
  // Both overlays on a 900 x 506 screen, where whole and fractional sizes differ.
  void start(int show_fps) {
    scene.engine.prefs().set_int("ShowFPS", show_fps);
    scene.engine.service<engine::Screen>().set_resolution(900, 506, true);
    engine::SceneObject& object = scene.create("FrameRate");
    // The tests rely on this order: the first label is FPSDisplay's and the second is FPS's.
    display = &object.add_component<FPSDisplay>();
    fps = &object.add_component<FPS>();
    fps->color = {1.0f, 0.5f, 0.0f, 1.0f};
    scene.run(1, 0.02);
  }
  const std::vector<engine::GuiLabel>& labels() {
    return scene.engine.service<engine::GuiService>().labels();
  }

  engine::testing::TestScene scene;
  FPSDisplay* display = nullptr;
  FPS* fps = nullptr;
};

TEST_F(Overlays, DrawAcrossTheTopOfTheScreenInTheirOwnStyles) {
  start(3);
  ASSERT_EQ(labels().size(), 2u);
  const engine::GuiLabel& centred = labels()[0];
  // One frame of 0.02 s smooths from zero to 0.002 s, hence 2.0 ms and 500 fps.
  EXPECT_EQ(centred.text, "2.0 ms (500 fps)") << "measured before the first GUI pass";
  EXPECT_EQ(centred.x, 0);
  EXPECT_EQ(centred.y, 0);
  EXPECT_EQ(centred.width, 900);
  EXPECT_EQ(centred.height, 10) << "1012 / 100, whole";
  EXPECT_EQ(centred.style.font_size, 16);
  EXPECT_EQ(centred.style.alignment, engine::GuiAnchor::UpperCenter);
  EXPECT_EQ(centred.style.color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));

  const engine::GuiLabel& left = labels()[1];
  EXPECT_EQ(left.text, centred.text);
  EXPECT_EQ(left.width, 900);
  // Twice the screen height is 1012, and 1012 / 30 is 33.73: the label keeps the fraction, while
  // the font size is the whole 33.
  EXPECT_FLOAT_EQ(left.height, 1012.0f / 30.0f);
  EXPECT_EQ(left.style.font_size, 33);
  EXPECT_EQ(left.style.alignment, engine::GuiAnchor::UpperLeft);
  EXPECT_EQ(left.style.color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
}

// Only exactly 3 shows them; switched off they neither measure nor draw.
TEST_F(Overlays, AreOffUnlessTheStoreSaysThree) {
  // 1 is not zero, so a plain test for a set value would fail here.
  start(1);
  EXPECT_FALSE(display->enabled());
  EXPECT_FALSE(fps->enabled());
  scene.run(5);
  EXPECT_TRUE(labels().empty());
  display->set_enabled(true);
  scene.run(1, 0.02);
  ASSERT_EQ(labels().size(), 1u);
  EXPECT_EQ(labels()[0].text, "2.0 ms (500 fps)") << "nothing was measured while it was off";
}

}  // namespace
