/*
 * Fades a ScreenFader frame by frame and checks its alpha, its timeline events and how
 * find_or_create picks one. The frame counts rest on a step of 1/60 of an unscaled second, so 30
 * frames are half of cover(1).
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ScreenFader.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

struct ScreenFaderTest : ::testing::Test {
  ScreenFaderTest() : fader(t.create("Fader").add_component<ScreenFader>()) { t.run(1); }

  TestScene t;
  ScreenFader& fader;
};

TEST_F(ScreenFaderTest, CoverRunsLinearlyInUnscaledTimeWhateverTheTimeScale) {
  for (double scale : {1.0, 0.0, 0.25}) {
    SCOPED_TRACE(scale);
    t.engine.time().set_time_scale(scale);
    // The previous pass ended at alpha 1, so each time scale has to start again from 0.
    fader.set_alpha(0);
    t.run(1);
    fader.cover(1);
    t.run(30);
    EXPECT_NEAR(fader.alpha(), 0.5f, 1e-4f);
    t.run(29);
    EXPECT_LT(fader.alpha(), 1.0f);
    t.run(1);
    EXPECT_FLOAT_EQ(fader.alpha(), 1.0f);
    EXPECT_FALSE(fader.fading());
  }
}

TEST_F(ScreenFaderTest, AFadeTakesItsSecondsFromWhereAlphaStands) {
  fader.cover(1);
  t.run(30);
  fader.uncover(2);
  t.run(60);
  // The first fade stops at 0.5. Sixty frames are half of the 2 seconds, so half of that 0.5 is
  // left.
  EXPECT_NEAR(fader.alpha(), 0.25f, 1e-4f);
  t.run(60);
  EXPECT_FLOAT_EQ(fader.alpha(), 0.0f);
}

TEST_F(ScreenFaderTest, ZeroSecondsIsImmediateAndEveryRequestIsOnTheTimeline) {
  fader.cover(0);
  EXPECT_FLOAT_EQ(fader.alpha(), 1.0f);
  EXPECT_FALSE(fader.fading());
  fader.uncover(1.5f);
  const auto& events = t.engine.timeline().events();
  std::string seen;
  for (const auto& e : events) {
    if (e.kind != "fader") continue;
    seen += *e.field("action")->get_if<std::string>() + " " + e.field("seconds")->describe() + ";";
  }
  EXPECT_EQ(seen, "cover 0;uncover 1.5;");
  // No frame has run since uncover(1.5f), so alpha still stands where cover(0) put it.
  EXPECT_TRUE(values_equal(get_field(fader, "alpha"), Value(1.0)));
}

TEST_F(ScreenFaderTest, FindOrCreateFindsTheScenesFaderEvenOnAnInactiveObject) {
  fader.object().set_active(false);
  EXPECT_EQ(&ScreenFader::find_or_create(t.engine), &fader);
}

TEST(ScreenFaderFindOrCreate, CreatesOneFaderOnlyOnce) {
  TestScene t;
  ScreenFader& made = ScreenFader::find_or_create(t.engine);
  EXPECT_EQ(made.object().path(), "/ScreenFader");
  EXPECT_EQ(&ScreenFader::find_or_create(t.engine), &made);
  EXPECT_EQ(t.scene().find_components<ScreenFader>().size(), 1u);
}

}  // namespace
}  // namespace engine
