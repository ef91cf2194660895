/*
 * Checks that a sky set on the RenderSettings service outlasts a frame of its own scene but is
 * null once another scene has been loaded and run.
 */
#include <gtest/gtest.h>

#include "platform/content/AssetDb.h"
#include "platform/media/RenderSettings.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

TEST(RenderSettings, SkyBelongsToTheScene) {
  testing::TestScene t;
  t.source->add("Level");
  auto night = t.engine.service<AssetDb>().add_material("NightSky");
  RenderSettings& settings = t.engine.service<RenderSettings>();
  settings.set_sky(night);
  t.run(1);
  EXPECT_EQ(settings.sky(), night);
  t.engine.load_scene("Level");
  t.run(1);
  EXPECT_EQ(settings.sky(), nullptr);
}

}  // namespace
}  // namespace engine
