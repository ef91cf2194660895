/*
 * Checks the follow camera: how fast it turns, where it stands behind the car, which resolution it
 * sets and how it reloads its scene. The fixture places a car and a camera and runs the setup
 * frame, after which a test runs one more frame and compares the camera with values worked out by
 * hand. The "Loaded" number in the store carries the reload state from one load of a scene to the
 * next. The last test leaves out the fixture, as it needs that number to start unset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "platform/media/Camera.h"
#include "platform/physics/RigidBody.h"
#include "platform/services/Screen.h"
#include "settings/SmoothFollow.h"
#include "support/EngineTestSupport.h"

namespace {

// A follow camera behind a car tagged "Player", in a scene already reloaded once ("Loaded" 3),
// so that it plays on.
struct FollowCamera : ::testing::Test {
  void start(float car_heading, float camera_heading, float speed) {
    scene.engine.prefs().set_int("Loaded", 3);
    car = &scene.create("Car");
    car->set_tag("Player");
    car->transform().set_euler_angles({0, car_heading, 0});
    car->add_component<engine::RigidBody>().velocity = {0, 0, speed};
    engine::SceneObject& camera = scene.create("Main Camera");
    camera.set_tag(engine::Camera::kMainCameraTag);
    camera.add_component<engine::Camera>();
    camera.transform().set_euler_angles({0, camera_heading, 0});
    // The camera begins 10 behind along its own heading, and 4 is the pivot offset of 1 plus the
    // follow height of 3.
    camera.transform().set_position(glm::vec3(0, 4, 0) - camera.transform().forward() * 10.0f);
    follow = &camera.add_component<SmoothFollow>();
    follow->distance = 10;
    follow->height = 3;
    follow->offset = {0, 1, 0};
    scene.run(1);  // sets up at the end of the first frame
  }
  engine::Transform& camera() { return follow->object().transform(); }

  engine::testing::TestScene scene;
  engine::SceneObject* car = nullptr;
  SmoothFollow* follow = nullptr;
};

TEST_F(FollowCamera, TheTurnRateGrowsWithSpeedUpToThree) {
  struct Case {
    float speed;
    float rate;
  };
  // The rate is 0.225 x speed, capped at 3: 20/3 gives 1.5, 40/3 just reaches 3, and 100 would
  // give 22.5 but stays at 3.
  const Case cases[] = {{0, 0}, {20.0f / 3.0f, 1.5f}, {40.0f / 3.0f, 3}, {100, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    // A fresh scene for each case, so that the last case's car and camera, with the same tags, are
    // gone.
    scene.engine.open_scene("Test");
    start(0, 0, c.speed);
    scene.run(1);
    EXPECT_NEAR(follow->rotationDamping, c.rate, 1e-5);
  }
}

// The camera turns after the car the shorter way round, by rate x frame time of the difference,
// and keeps `distance` behind the pivot, looking at it.
TEST_F(FollowCamera, TurnsTheShorterWayAndKeepsItsDistanceBehindThePivot) {
  struct Case {
    float car;
    float camera;
    float turned;  // the camera's heading after one frame at full rate
  };
  // At rate 3 a frame of 1/60 s covers 0.05 of the difference. From 0 to 90 that is 4.5 degrees.
  // From 350 to 10 the short way is +20, giving 351, and from 10 to 350 it is -20, giving 9.
  const float step = 3.0f / 60.0f;
  const Case cases[] = {
      {90, 0, 90 * step},
      {10, 350, 350 + 20 * step},
      {350, 10, 10 - 20 * step},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.car);
    scene.engine.open_scene("Test");
    // This speed is just enough for the full rate that `step` assumes.
    start(c.car, c.camera, 40.0f / 3.0f);
    // Read after the setup frame, so that only the frame below is judged.
    const float height_before = camera().position().y;
    scene.run(1);
    // Read after the frame, as the car has a velocity and may have moved.
    const glm::vec3 pivot = car->transform().position() + glm::vec3(0, 1, 0);
    const glm::quat turned = glm::angleAxis(glm::radians(c.turned), glm::vec3(0, 1, 0));
    glm::vec3 wanted = pivot - turned * glm::vec3(0, 0, 1) * 10.0f;
    // The height follows on its own, closing 2/60 of its gap in a frame whatever the turn rate.
    wanted.y = height_before + (pivot.y + 3 - height_before) * (2.0f / 60.0f);
    engine::testing::expect_near(camera().position(), wanted, 1e-3);
    engine::testing::expect_near(camera().forward(), glm::normalize(pivot - wanted), 1e-4);
  }
}

TEST_F(FollowCamera, StandsStillBehindACarThatDoesNotMove) {
  start(0, 0, 0);
  car->get_component<engine::RigidBody>()->velocity = {0, 0, 0};
  const glm::vec3 before = camera().position();
  scene.run(1);
  EXPECT_NEAR(camera().position().x, before.x, 1e-4);
  EXPECT_NEAR(camera().position().z, before.z, 1e-4);
}

TEST_F(FollowCamera, TheStoredResolutionSetsTheScreen) {
  struct Case {
    int stored;
    int width;
    int height;
  };
  // 0 gives 1280 x 720, and 506, 720 and 1080 give their own sizes. 600 matches none of them, so
  // the screen keeps the 640 x 480 window set below.
  const Case cases[] = {
      {0, 1280, 720}, {506, 900, 506}, {720, 1280, 720}, {1080, 1920, 1080}, {600, 640, 480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    scene.engine.open_scene("Test");
    auto& screen = scene.engine.service<engine::Screen>();
    screen.set_resolution(640, 480, false);
    scene.engine.prefs().set_int("Resolution", c.stored);
    start(0, 0, 0);
    EXPECT_EQ(screen.width(), c.width);
    EXPECT_EQ(screen.height(), c.height);
    EXPECT_EQ(screen.fullscreen(), c.stored != 600);
    // The setup frame turns the 3 stored by start() into 7.
    EXPECT_EQ(scene.engine.prefs().get_int("Loaded"), 7);
  }
}

// Two follow cameras in one course: one of them keeps the reload rule, so entering the course
// still loads it twice and then plays.
TEST(FollowCameraReload, TwoCamerasInOneSceneStillReloadOnce) {
  engine::testing::TestScene scene;
  // The builder runs on each load, so both loads of an entry get new objects.
  scene.source->add("Course", [] {
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    roots.push_back(std::make_unique<engine::SceneObject>("Car"));
    roots.back()->set_tag("Player");
    roots.back()->add_component<engine::RigidBody>();
    for (const char* name : {"Main Camera", "Rear Camera"}) {
      roots.push_back(std::make_unique<engine::SceneObject>(name));
      roots.back()->set_tag(engine::Camera::kMainCameraTag);
      roots.back()->add_component<engine::Camera>();
      roots.back()->add_component<SmoothFollow>();
    }
    return roots;
  });
  for (int entry = 1; entry <= 3; ++entry) {
    SCOPED_TRACE(entry);
    scene.engine.load_scene("Course");
    // Ten frames leave room for the reload and would also show a third load in the count.
    scene.run(10);
    // The counts are 2, 4 and 6: the 7 left by one entry must not stop the next from reloading.
    EXPECT_EQ(scene.engine.loaded_count("Course"), 2 * entry);
    EXPECT_EQ(scene.engine.prefs().get_int("Loaded"), 7);
  }
}

}  // namespace
