/*
 * Checks two things that scenes depend on: component types and fields can be looked up by their
 * text names in the registry with the expected kind and flags, and a lens flare turns toward its
 * camera within the frame that follows a camera move. The first test is a table walk, the second
 * runs a small scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/media/Camera.h"
#include "platform/media/LensFlare.h"
#include "platform/motion/WaypointNavigation.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

TEST(Packages, SceneFilesFindEveryTypeAndFieldUnderItsContractName) {
  struct Case {
    const char* type;
    const char* field;
    Kind::Tag kind;
    // Compared for equality, so an extra flag on a field fails just as a missing one does.
    unsigned flags;
  };
  const Case cases[] = {
      {"ScreenFader", "alpha", Kind::Float, State},
      {"Joystick", "domove", Kind::Bool, State},
      {"Joystick", "x", Kind::Float, State},
      {"Joystick", "y", Kind::Float, State},
      {"VehicleController", "canControl", Kind::Bool, Public},
      {"VehicleController", "maxSpeed", Kind::Float, Public},
      {"VehicleController", "enginePower", Kind::Float, Public},
      {"VehicleController", "brakePower", Kind::Float, Public},
      {"VehicleController", "controlMode", Kind::Enum, Public},
      {"VehicleController", "chaseCamera", Kind::Object, Public},
      {"WalkToTarget", "target", Kind::Placement, Public},
      {"WaypointNavigation", "playerCamera", Kind::ComponentRef, Public},
      {"WaypointNavigation", "player", Kind::Placement, Public},
      {"BloomEffect", "intensity", Kind::Float, Public},
      {"LensFlare", "cam", Kind::Placement, Public},
      {"LensFlare", "brightness", Kind::Float, Public},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field);
    const TypeInfo* type = Registry::instance().find_type(c.type);
    // Stops the test here, because the next line dereferences the pointer; the field lookup is
    // guarded the same way.
    ASSERT_NE(type, nullptr);
    const FieldInfo* field = type->find_field(c.field);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->kind.tag, c.kind);
    EXPECT_EQ(field->flags, c.flags);
  }
  // The ComponentRef tag alone does not tell which component type is accepted, so the one
  // reference in the table is checked further.
  EXPECT_EQ(Registry::instance()
                .find_type("WaypointNavigation")
                ->find_field("playerCamera")
                ->kind.component,
            &type_info_of<Camera>());
}

TEST(Packages, ALensFlareFacesItsCameraAfterTheCameraMoved) {
  TestScene t;
  SceneObject& camera = t.create("Camera");
  LensFlare& flare = t.create("Flare").add_component<LensFlare>();
  // The first frame runs with no camera assigned; the assignment and the move both come between
  // frames.
  t.run(1);
  flare.cam = &camera;
  // Seen from the flare, the camera now lies along +x, so its forward vector should come out near
  // (1, 0, 0).
  camera.transform().set_position({10, 0, 0});
  t.run(1);
  const glm::vec3 forward = flare.object().transform().forward();
  EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
