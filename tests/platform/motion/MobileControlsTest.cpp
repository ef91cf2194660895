/*
 * Checks how the MobileControls service and the control mode of each vehicle keep in step. Until a
 * mode is chosen, the service reports what the scene's vehicles say. Once set_mode() is called,
 * the choice is written to the vehicles and wins over the files of scenes loaded later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/motion/MobileControls.h"
#include "platform/motion/VehicleController.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

// A scene of two vehicles, the first inactive, both in the given mode as their file says.
std::vector<std::unique_ptr<SceneObject>> TwoVehicles(MobileControlMode mode) {
  std::vector<std::unique_ptr<SceneObject>> roots;
  for (const char* name : {"Bus", "Car"}) {
    auto vehicle = std::make_unique<SceneObject>(name);
    vehicle->add_component<VehicleController>().control_mode = mode;
    roots.push_back(std::move(vehicle));
  }
  // An inactive vehicle in front shows that the service does not pass over it when it writes a
  // choice.
  roots.front()->set_active(false);
  return roots;
}

// The mode of every vehicle controller of the active scene, inactive ones included.
std::vector<MobileControlMode> Modes(Engine& engine) {
  std::vector<MobileControlMode> modes;
  engine.active_scene()->for_each_object([&](SceneObject& object) {
    if (auto* vehicle = object.get_component<VehicleController>()) {
      modes.push_back(vehicle->control_mode);
    }
  });
  return modes;
}

TEST(MobileControls, UnchosenReadsTheFirstVehicleOfTheSceneOrButtons) {
  TestScene t;
  auto& controls = t.engine.service<MobileControls>();
  // No scene with vehicles is loaded yet, so the answer is the fallback.
  EXPECT_EQ(controls.mode(), MobileControlMode::Buttons);
  // The source gets a function rather than objects, so the vehicles are built only when the scene
  // is loaded.
  t.source->add("Tilted", [] { return TwoVehicles(MobileControlMode::Tilt); });
  t.engine.load_scene("Tilted");
  t.run(1);
  EXPECT_EQ(controls.mode(), MobileControlMode::Tilt);
  EXPECT_EQ(Modes(t.engine), (std::vector{MobileControlMode::Tilt, MobileControlMode::Tilt}));
}

TEST(MobileControls, AChoiceReachesEveryVehicleNowAndInLaterScenes) {
  TestScene t;
  t.source->add("Tilted", [] { return TwoVehicles(MobileControlMode::Tilt); });
  t.source->add("Buttons", [] { return TwoVehicles(MobileControlMode::Buttons); });
  t.engine.load_scene("Tilted");
  t.run(1);
  auto& controls = t.engine.service<MobileControls>();
  controls.set_mode(MobileControlMode::SteeringWheel);
  const std::vector wheel{MobileControlMode::SteeringWheel, MobileControlMode::SteeringWheel};
  // Checked before another frame runs: the choice must already be in both vehicles.
  EXPECT_EQ(Modes(t.engine), wheel);
  t.engine.load_scene("Buttons");
  t.run(1);
  EXPECT_EQ(t.engine.active_scene_name(), "Buttons");
  // The file of this scene says Buttons for both vehicles, so the wheel can only come from the
  // earlier choice.
  EXPECT_EQ(Modes(t.engine), wheel);
  EXPECT_EQ(controls.mode(), MobileControlMode::SteeringWheel);
}

}  // namespace
}  // namespace engine
