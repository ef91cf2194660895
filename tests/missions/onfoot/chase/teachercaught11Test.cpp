#include <gtest/gtest.h>

#include "missions/onfoot/chase/teachercaught11.h"
#include "platform/media/Animator.h"
#include "platform/motion/NavAgent.h"
#include "progression/PrefKeys.h"
#include "progression/selectmode.h"
#include "support/EngineTestSupport.h"

namespace {

using engine::testing::TestScene;

// The difficulty is read every frame and copied to the difficulty screen's shared instance,
// which outlives its scene; the catch radius follows it.
TEST(teachercaught11Difficulty, ReadEveryFrameAndCopiedToTheModeScreen) {
  TestScene t;
  t.create("Mode").add_component<selectmode>();
  engine::SceneObject& player = t.create("Player");
  player.transform().set_position({0, 0, 50});
  engine::SceneObject& point = t.create("Point");
  engine::SceneObject& walker = t.create("Chaser");
  walker.add_component<engine::NavAgent>();
  walker.add_component<engine::Animator>();
  auto& chaser = walker.add_component<teachercaught11>();
  chaser.mplayer = &player;
  chaser.points = {engine::PlacementRef(&point)};
  t.run(1);
  struct Case {
    int clowns, radius;
  };
  for (const Case c : {Case{2, 2}, Case{3, 4}, Case{4, 5}, Case{7, 2}}) {
    SCOPED_TRACE(c.clowns);
    pref::set(pref::kClowns, c.clowns);
    t.run(1);
    EXPECT_EQ(chaser.x, c.radius);
    EXPECT_EQ(selectmode::instance->speed, c.clowns);
  }
}

}  // namespace
