/*
 * Checks how stored preferences and player input reach a vehicle through its controls and lights.
 * The fixture's open() builds a truck scene under a given name, opens it and runs one frame. Tests
 * that depend on a preference set it before that call, then read the vehicle, the active state of
 * the objects or the MobileControls service. A change of tilt needs one more frame to show, while
 * the button methods act at once.
 */
#include <gtest/gtest.h>

#include "core/course/CourseControls.h"
#include "core/course/VehicleLights.h"
#include "platform/motion/MobileControls.h"
#include "platform/services/Input.h"
#include "support/EngineTestSupport.h"

namespace {

using engine::MobileControlMode;

// The course truck with its controls and lights, in a scene named `name`.
struct CourseTruck : ::testing::Test {
  void open(const std::string& name) {
    scene.source->add(name, [this] {
      std::vector<std::unique_ptr<engine::SceneObject>> roots;
      roots.push_back(std::make_unique<engine::SceneObject>("Arrows"));
      engine::SceneObject& arrows = *roots.back();
      roots.push_back(std::make_unique<engine::SceneObject>("Wheel"));
      engine::SceneObject& wheel = *roots.back();
      // The wheel and the headlights start switched off and the arrows on, so cases that expect
      // otherwise pass only if the components switch them.
      wheel.set_active(false);
      roots.push_back(std::make_unique<engine::SceneObject>("Truck"));
      engine::SceneObject& truck = *roots.back();
      truck.add_component<engine::VehicleController>();
      auto& controls = truck.add_component<CourseControls>();
      controls.arrowButtons = arrows;
      controls.steeringWheel = wheel;
      engine::SceneObject& light = truck.create_child("Headlights");
      light.set_active(false);
      truck.add_component<VehicleLights>().lights.emplace_back(light);
      return roots;
    });
    scene.engine.open_scene(name);
    scene.run(1);
  }
  engine::SceneObject& find(const char* path) { return scene.find(path); }
  // Looks the truck up anew on each call, so no test holds a reference to the truck of an earlier
  // open().
  engine::VehicleController& vehicle() {
    return *find("/Truck").get_component<engine::VehicleController>();
  }
  CourseControls& controls() { return *find("/Truck").get_component<CourseControls>(); }

  engine::testing::TestScene scene;
};

struct LayoutCase {
  int controll;
  MobileControlMode mode;
  bool arrows;
  bool wheel;
};

TEST_F(CourseTruck, StoredLayoutPicksTheControlsAndTheVehicleMode) {
  // Values outside 0 to 2, here 3 and -1, fall back to the buttons. Tilt shows neither the arrows
  // nor the wheel.
  const LayoutCase cases[] = {
      {0, MobileControlMode::Buttons, true, false},
      {1, MobileControlMode::SteeringWheel, false, true},
      {2, MobileControlMode::Tilt, false, false},
      {3, MobileControlMode::Buttons, true, false},
      {-1, MobileControlMode::Buttons, true, false},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.controll);
    scene.engine.prefs().set_int("Controll", c.controll);
    open("Course");
    EXPECT_EQ(vehicle().control_mode, c.mode);
    EXPECT_EQ(scene.engine.service<engine::MobileControls>().mode(), c.mode);
    EXPECT_EQ(find("/Arrows").active_self(), c.arrows);
    EXPECT_EQ(find("/Wheel").active_self(), c.wheel);
  }
}

TEST_F(CourseTruck, ButtonsWriteOneInputAndKeepTheOthers) {
  open("Course");
  vehicle().set_input(0.5f, -0.25f, 0);
  scene.run(5);
  EXPECT_FLOAT_EQ(vehicle().steer(), -0.25f);  // nothing writes input between presses
  controls().Throttle(1);
  EXPECT_FLOAT_EQ(vehicle().throttle(), 1);
  EXPECT_FLOAT_EQ(vehicle().steer(), -0.25f);
  controls().Steer(1);
  controls().Brake(0.5f);
  EXPECT_FLOAT_EQ(vehicle().throttle(), 1);
  EXPECT_FLOAT_EQ(vehicle().steer(), 1);
  EXPECT_FLOAT_EQ(vehicle().brake(), 0.5f);
}

TEST_F(CourseTruck, TiltSteersEachFrameWithinFullLock) {
  scene.engine.prefs().set_int("Controll", 2);
  open("Course");
  auto& input = scene.engine.service<engine::Input>();
  // Steering is twice the sideways tilt, held within -1 and 1: 0.25 gives 0.5, while -0.9 would
  // give -1.8 and stops at -1.
  input.set_acceleration({0.25f, 0, -0.97f});
  scene.run(1);
  EXPECT_FLOAT_EQ(vehicle().steer(), 0.5f);
  input.set_acceleration({-0.9f, 0, -0.44f});
  scene.run(1);
  EXPECT_FLOAT_EQ(vehicle().steer(), -1);
}

TEST_F(CourseTruck, LightsFollowNightModeOutsideTheGarage) {
  // Of these values only 3 turns the lights on; 1 leaves them off just as 0 does.
  for (int night : {3, 0, 1}) {
    SCOPED_TRACE(night);
    scene.engine.prefs().set_int("NightMode", night);
    open("Course");
    EXPECT_EQ(find("/Truck/Headlights").active_self(), night == 3);
  }
  scene.engine.prefs().set_int("NightMode", 3);
  // Night mode is 3 and the truck is built the same way as before, so the scene's name alone keeps
  // the lights off.
  open("Garage 2");
  EXPECT_FALSE(find("/Truck/Headlights").active_self());
}

}  // namespace
