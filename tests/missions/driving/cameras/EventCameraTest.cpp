#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "missions/driving/cameras/EventCamera.h"
#include "support/EngineTestSupport.h"

namespace {

using engine::testing::expect_near;
using engine::testing::TestScene;

// A camera 10 from the orbit point of one active centre, turning 3 degrees a frame.
class EventCameraTest : public ::testing::TestWithParam<int> {
 protected:
  EventCameraTest() : camera(t.create("Camera")) {
    t.create("Centre").transform().set_position({100, 0, 0});
    off = &t.create("Off");
    off->set_active(false);
    camera->transform().set_position({110, 2, 0});
    orbit = &camera->add_component<EventCamera>();
    orbit->Offset = {0, 2, 0};
    orbit->RotateSpeed = 3;
    orbit->Target.assign(9, engine::Ref<engine::SceneObject>(off));
    orbit->Target[0] = &t.find("/Centre");
  }
  double frame() const { return 1.0 / GetParam(); }

  TestScene t;
  engine::Ref<engine::SceneObject> camera;
  engine::SceneObject* off;
  EventCamera* orbit;
};

// The same angle after the same number of frames, at any frame rate.
TEST_P(EventCameraTest, TurnsByFramesNotBySeconds) {
  t.run(30, frame());
  expect_near(camera->transform().position(), {100, 2, -10});
  EXPECT_EQ(t.engine.log().error_count(), 0u);
}

// An empty list is noted once and turns nothing; a list of one entry turns its one row.
TEST_P(EventCameraTest, RowsWithoutEntriesAreSkipped) {
  orbit->Target.clear();
  t.run(10, frame());
  expect_near(camera->transform().position(), {110, 2, 0});
  orbit->Target.assign(1, engine::Ref<engine::SceneObject>(&t.find("/Centre")));
  t.run(30, frame());
  expect_near(camera->transform().position(), {100, 2, -10});
  EXPECT_EQ(t.engine.log().count("EventCamera on /Camera: Target has 0 entries, 9 expected"), 1u);
  EXPECT_EQ(t.engine.log().error_count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, EventCameraTest, ::testing::Values(20, 60, 240));

}  // namespace
