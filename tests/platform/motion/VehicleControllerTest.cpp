/*
 * Drives a vehicle with throttle, steering and brake inputs, advances a test scene and compares
 * the resulting speed, position and heading with hand-worked values. The parameterised cases share
 * a fixture with round tuning numbers and run once without a body and once with one. Two plain
 * tests build their own scene to cover drag and kinematic bodies.
 */
#include <gtest/gtest.h>

#include "platform/motion/VehicleController.h"
#include "platform/physics/RigidBody.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

// Runs every case on a vehicle with and without a RigidBody: the model must drive both.
struct VehicleControllerTest : ::testing::TestWithParam<bool> {
  VehicleControllerTest()
      : object(t.create("Bus")), car(object.add_component<VehicleController>()) {
    if (GetParam()) body = &object.add_component<RigidBody>();
    car.max_speed = 20;
    car.engine_power = 10;
    car.brake_power = 20;
  }
  float z() const { return object.transform().position().z; }

  // Must stay declared before the two references: members initialise in declaration order, and the
  // object is created from this scene.
  TestScene t;
  SceneObject& object;
  VehicleController& car;
  RigidBody* body = nullptr;
};

TEST_P(VehicleControllerTest, ThrottleSpeedsUpAlongForwardToMaxSpeedAndBrakeStops) {
  car.set_input(1, 0, 0);
  // Gaining 10 units/s each second gives speed 10 and about 0.5 * 10 * 1 = 5 units travelled.
  t.run_seconds(1);
  EXPECT_NEAR(car.speed(), 10.0f, 1e-3f);
  EXPECT_NEAR(z(), 5.0f, 0.25f);
  t.run_seconds(3);
  EXPECT_NEAR(car.speed(), 20.0f, 1e-3f);
  EXPECT_NEAR(object.transform().position().x, 0.0f, 1e-4f);

  car.set_input(0, 0, 1);
  // Braking from 20 at 20 units/s each second takes 1 s, so 1.1 s leaves a margin.
  t.run_seconds(1.1);
  EXPECT_FLOAT_EQ(car.speed(), 0.0f);
  const float stopped_at = z();
  t.run_seconds(1);
  EXPECT_FLOAT_EQ(z(), stopped_at);
}

TEST_P(VehicleControllerTest, WithoutControlTheInputIsKeptButIgnored) {
  car.can_control = false;
  car.set_input(1, 1, 0);
  t.run_seconds(1);
  EXPECT_FLOAT_EQ(car.speed(), 0.0f);
  EXPECT_FLOAT_EQ(z(), 0.0f);
  car.can_control = true;
  // The input is not set again, so the throttle stored earlier must act now: 0.5 s at 10 gives
  // about 5.
  t.run_seconds(0.5);
  EXPECT_GT(car.speed(), 4.0f);
}

TEST_P(VehicleControllerTest, SteeringTurnsInProportionToDistanceTravelled) {
  car.set_input(0, 1, 0);
  t.run_seconds(1);
  EXPECT_NEAR(rotation_angle(object.transform().rotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-4f);

  car.max_speed = 10;
  // Starting at the limit keeps the speed constant under full throttle, so the distance is 10 *
  // 0.5.
  car.set_speed(10);
  car.set_input(1, 1, 0);
  t.run_seconds(0.5);  // 5 units at 3 degrees per unit, turning right (toward +X)
  EXPECT_NEAR(object.transform().euler_angles().y, 15.0f, 0.01f);
  EXPECT_GT(object.transform().position().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, VehicleControllerTest, ::testing::Bool(),
                         [](const auto& test) { return test.param ? "RigidBody" : "Transform"; });

TEST(VehicleControllerBody, TheBodysDragStillHoldsAThrottledVehicle) {
  TestScene t;
  SceneObject& bus = t.create("Bus");
  auto& car = bus.add_component<VehicleController>();
  bus.add_component<RigidBody>().drag = 10;
  car.set_input(1, 0, 0);
  t.run_seconds(3);
  EXPECT_LT(car.speed(), 1.0f);
}

TEST(VehicleControllerBody, AKinematicBodyIsNotDriven) {
  TestScene t;
  SceneObject& bus = t.create("Bus");
  auto& car = bus.add_component<VehicleController>();
  bus.add_component<RigidBody>().is_kinematic = true;
  car.set_input(1, 1, 0);
  t.run_seconds(1);
  EXPECT_FLOAT_EQ(car.speed(), 0.0f);
  EXPECT_FLOAT_EQ(bus.transform().position().z, 0.0f);
}

}  // namespace
}  // namespace engine
