/*
 * Checks how long a ParticleEffect plays, that it starts by itself unless told not to, and what
 * stops it. Unlike audio clips, effects run on scaled time.
 */
#include <gtest/gtest.h>

#include "platform/media/ParticleEffect.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

TEST(ParticleEffect, PlaysForItsDurationOfScaledTime) {
  struct Case {
    double scale;
    int frames_playing;  // frames after play() that still see it playing
  };
  // One second is 60 frames at scale 1 and 120 at scale 0.5, so the last playing frame is 59 or
  // 119. At scale 0 the effect never ends.
  for (const Case& c : {Case{1, 59}, Case{0.5, 119}, Case{0, 600}}) {
    TestScene t;
    t.engine.time().set_time_scale(c.scale);
    ParticleEffect& smoke = t.create("Smoke").add_component<ParticleEffect>();
    // Turned off so that the explicit play() is the only start and the frame count begins there.
    smoke.play_on_start = false;
    set_field(smoke, "duration", Value(1.0));
    smoke.play();
    t.run(c.frames_playing);
    EXPECT_TRUE(smoke.is_playing()) << "time scale " << c.scale;
    t.run(1);
    EXPECT_EQ(smoke.is_playing(), c.scale == 0) << "time scale " << c.scale;
  }
}

TEST(ParticleEffect, StartsItselfLoopsAndStops) {
  TestScene t;
  ParticleEffect& sparks = t.create("Sparks").add_component<ParticleEffect>();
  sparks.duration = 0;
  t.run(1);
  EXPECT_TRUE(sparks.is_playing()) << "started this frame, with no duration";
  t.run(1);
  EXPECT_FALSE(sparks.is_playing());

  sparks.loop = true;
  call_method(sparks, "Play", {});
  t.run_seconds(3);
  EXPECT_TRUE(sparks.is_playing());
  call_method(sparks, "Stop", {});
  EXPECT_FALSE(sparks.is_playing());

  // The loop flag is still set, so the effect cannot have run out and only the deactivation can
  // end it.
  sparks.play();
  sparks.object().set_active(false);
  EXPECT_FALSE(sparks.is_playing()) << "deactivating stops it";
  sparks.play();
  EXPECT_FALSE(sparks.is_playing()) << "an inactive effect does not play";
}

}  // namespace
}  // namespace engine
