/*
 * Checks which camera counts as the main one, how per-layer cull distances are stored through the
 * registry, and how world points project to the viewport. The first and last tests run tables of
 * cases, and the main-camera table builds a new scene for each row so that cameras from one row
 * cannot be found in the next. The expected projections are worked out from the field of view and
 * aspect ratio rather than copied from output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>

#include "platform/media/Camera.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

TEST(Camera, MainIsTheFirstActiveEnabledCameraTaggedMainCamera) {
  // The defaults describe a camera that qualifies, so {} is a good one and a row names only the
  // condition it breaks.
  struct Setup {
    bool tagged = true;
    bool active = true;
    bool enabled = true;
    bool parent_active = true;
  };
  struct Case {
    const char* name;
    std::vector<Setup> cameras;
    int expected;  // index into cameras, -1 for none
  };
  const Case cases[] = {
      {"no camera", {}, -1},
      {"first of two", {{}, {}}, 0},
      {"untagged skipped", {{.tagged = false}, {}}, 1},
      {"inactive skipped", {{.active = false}, {}}, 1},
      {"disabled skipped", {{.enabled = false}, {}}, 1},
      {"inactive parent skipped", {{.parent_active = false}, {}}, 1},
      {"none qualifies", {{.tagged = false}, {.enabled = false}}, -1},
  };
  for (const Case& c : cases) {
    TestScene t;
    std::vector<Camera*> made;
    for (const Setup& setup : c.cameras) {
      SceneObject& parent = t.create("Rig");
      SceneObject& o = parent.create_child("Cam");
      if (setup.tagged) o.set_tag("MainCamera");
      Camera& camera = o.add_component<Camera>();
      camera.set_enabled(setup.enabled);
      o.set_active(setup.active);
      parent.set_active(setup.parent_active);
      made.push_back(&camera);
    }
    // The index is used only when it is not negative, so -1 never reaches the vector.
    EXPECT_EQ(Camera::main().get(), c.expected < 0 ? nullptr : made[c.expected]) << c.name;
  }

  TestScene t;
  SceneObject& first = t.create("First");
  first.set_tag("MainCamera");
  first.add_component<Camera>();
  SceneObject& second = t.create("Second");
  second.set_tag("MainCamera");
  Camera& fallback = second.add_component<Camera>();
  // Only the object is switched off. The first camera keeps its tag and stays enabled, yet the
  // second one is now the main camera.
  first.set_active(false);
  EXPECT_EQ(Camera::main().get(), &fallback) << "looked up on each call";
}

TEST(Camera, LayerCullDistancesHoldOneDistancePerLayer) {
  TestScene t;
  Camera& camera = t.create("Cam").add_component<Camera>();
  // The list needs exactly 32 entries, one per layer. Both 100 and 430 are exact in float, so the
  // comparison with == holds after the conversion from double.
  ValueList distances(32, Value(100.0));
  distances[8] = Value(430.0);
  set_field(camera, "layerCullDistances", Value(distances));
  EXPECT_EQ(camera.layer_cull_distances()[8], 430.0f);
  EXPECT_TRUE(values_equal(get_field(camera, "layerCullDistances"), Value(distances)));

  // A list of 31 is refused as a whole: the exception comes before anything is stored, so layer 8
  // still reads 430.
  EXPECT_THROW(set_field(camera, "layerCullDistances", Value(ValueList(31, Value(1.0)))),
               ValueError);
  EXPECT_EQ(camera.layer_cull_distances()[8], 430.0f);
}

TEST(Camera, WorldPointsMapToTheViewport) {
  TestScene t;
  SceneObject& o = t.create("Cam");
  Camera& camera = o.add_component<Camera>();
  camera.field_of_view = 60;
  camera.aspect = 2;
  o.transform().set_position({0, 1, 0});
  o.transform().set_euler_angles({0, 90, 0});  // looking along +X, right is -Z
  // Half the view height at depth 10: half of 60 degrees is 30, and tan(30) * 10 is about 5.77.
  // With aspect 2 the half width is twice that, about 11.55.
  const float edge = std::tan(glm::radians(30.0f)) * 10;
  struct Case {
    glm::vec3 world;
    glm::vec3 viewport;
  };
  // Viewport x and y run from 0 to 1 with 0.5 at the centre, and z is the depth along the view.
  // The point behind the camera lies on its axis, so it stays centred and only its depth turns
  // negative.
  const Case cases[] = {
      {{10, 1, 0}, {0.5f, 0.5f, 10}},
      {{10, 1 + edge, 0}, {0.5f, 1, 10}},
      {{10, 1, -2 * edge}, {1, 0.5f, 10}},
      {{-10, 1, 0}, {0.5f, 0.5f, -10}},
  };
  for (const Case& c : cases) {
    const glm::vec3 v = camera.world_to_viewport_point(c.world);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], c.viewport[i], 1e-4) << "axis " << i;
  }
}

}  // namespace
}  // namespace engine
