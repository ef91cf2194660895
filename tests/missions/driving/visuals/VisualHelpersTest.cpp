#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "missions/driving/visuals/ArrowSign.h"
#include "missions/driving/visuals/IKScript.h"
#include "missions/driving/visuals/LightManager.h"
#include "missions/driving/visuals/LightShaft.h"
#include "missions/driving/visuals/TextureVideo.h"
#include "platform/content/AssetDb.h"
#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"
#include "support/EngineTestSupport.h"

namespace {

using engine::testing::TestScene;

struct VisualHelpers : ::testing::Test {
  engine::Renderer& screen(engine::SceneObject& o) {
    auto& r = o.add_component<engine::Renderer>();
    r.materials = {t.engine.service<engine::AssetDb>().add_material("Screen")};
    return r;
  }
  std::size_t logged(const std::string& line) { return t.engine.log().count(line); }

  TestScene t;
};

// A flip-book with nothing to show, or counting below its first frame, skips the frame and
// leaves the screen as it is. Counting back from 0, every other whole frame is 0 again after
// full rounds.
TEST_F(VisualHelpers, AFlipBookWithoutTheFrameItReachedShowsNothingNew) {
  engine::SceneObject& empty = t.create("Empty");
  engine::Renderer& empty_screen = screen(empty);
  empty.add_component<TextureVideo>();
  engine::SceneObject& backwards = t.create("Backwards");
  engine::Renderer& backwards_screen = screen(backwards);
  auto& video = backwards.add_component<TextureVideo>();
  const auto first = std::make_shared<engine::Texture>();
  video.frames = {first, std::make_shared<engine::Texture>()};
  video.framesPerSecond = -2;
  t.run(1, 0.5);
  EXPECT_EQ(logged("TextureVideo.update on /Empty: the frame list is empty"), 1u);
  EXPECT_EQ(logged("TextureVideo.update on /Backwards: the frame list has no entry -1"), 1u);
  EXPECT_FALSE(empty_screen.has_own_material());
  EXPECT_FALSE(backwards_screen.has_own_material());
  t.run(2, 0.5);
  EXPECT_EQ(logged("TextureVideo.update on /Empty: the frame list is empty"), 3u);
  EXPECT_EQ(logged("TextureVideo.update on /Backwards: the frame list has no entry -1"), 2u);
  EXPECT_EQ(backwards_screen.drawn_material()->main_texture, first);
}

TEST_F(VisualHelpers, AnArrowWithoutARendererEndsEachFrame) {
  t.create("Arrow").add_component<ArrowSign>();
  t.run(3);
  EXPECT_EQ(t.engine.log().error_count(), 3u);
}

// Without a main camera when it starts, a shaft is given no target and measures nothing; the
// manager finds no "Main Camera" either.
TEST_F(VisualHelpers, ShaftsWithoutACameraStayUnaimed) {
  engine::SceneObject& shaft = t.create("Shaft");
  engine::Renderer& renderer = screen(shaft);
  auto& light = shaft.add_component<LightShaft>();
  light.fadeSpeed = 1;
  t.create("Lights").add_component<LightManager>().lighShaft = {engine::Ref<LightShaft>(light)};
  t.run(10);
  EXPECT_TRUE(light.canCompute);
  EXPECT_FALSE(light.target);
  EXPECT_FALSE(renderer.has_own_material());
  EXPECT_EQ(logged("LightShaft.TargetMainCamera on /Shaft: unset Camera reference"), 1u);
  EXPECT_EQ(logged("LightManager.start on /Lights: no object named \"Main Camera\""), 1u);
}

// A shaft drawn with no material ends each frame it measures; a shaft in a manager's list that
// is gone ends the manager's SetTarget there, after the shafts before it.
TEST_F(VisualHelpers, MissingMaterialsAndShaftsEndTheirSteps) {
  engine::SceneObject& camera = t.create("Main Camera");
  camera.set_tag(engine::Camera::kMainCameraTag);
  camera.add_component<engine::Camera>();
  engine::SceneObject& bare = t.create("Bare");
  bare.add_component<engine::Renderer>();
  auto& first = bare.add_component<LightShaft>();
  engine::SceneObject& gone = t.create("Gone");
  auto& second = gone.add_component<LightShaft>();
  auto& last = t.create("Last").add_component<LightShaft>();
  engine::SceneObject& post = t.create("Post");
  auto& manager = t.create("Lights").add_component<LightManager>();
  manager.lighShaft = {engine::Ref<LightShaft>(first), engine::Ref<LightShaft>(second),
                       engine::Ref<LightShaft>(last)};
  t.run(3);
  EXPECT_EQ(logged("LightShaft.update on /Bare: the renderer on /Bare has no material"), 2u);
  t.engine.destroy(gone);
  t.run(1);
  EXPECT_THROW(manager.SetTarget(engine::PlacementRef(&post)), engine::MissingReference);
  EXPECT_EQ(first.target.get(), &post.transform());
  EXPECT_EQ(last.target.get(), &camera.transform());
}

// The hand's weight is taken before its goal: without a goal the weight is still set.
TEST_F(VisualHelpers, AHandWithoutAGoalStillTakesItsWeight) {
  engine::SceneObject& worker = t.create("Worker");
  auto& animator = worker.add_component<engine::Animator>();
  animator.set_float("LHandWeight", 0.6f);
  auto& script = worker.add_component<IKScript>();
  t.run(2);
  EXPECT_EQ(script.animator.get(), &animator);
  EXPECT_FLOAT_EQ(script.LHandWeight, 0.6f);
  EXPECT_FLOAT_EQ(animator.ik_position_weight(engine::AvatarIKGoal::LeftHand), 0.6f);
  EXPECT_EQ(logged("IKScript.on_animator_ik on /Worker: unset SceneObject reference"), 2u);
}

}  // namespace
