/*
 * Checks two searches by partial path over a scene with two identically named models.
 * SceneObject::find starts below one object and ignores whether parts are active, while
 * Scene::find_relative looks through the whole scene and returns only active matches.
 */
#include <gtest/gtest.h>

#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

// Two models with the same parts: Model/Geo/Body under each, the first model's hidden.
struct TwoModels : ::testing::Test {
  TwoModels()
      : first(t.create("Model")),
        first_body(first.create_child("Geo").create_child("Body")),
        second(t.create("Model")),
        second_geo(second.create_child("Geo")),
        second_body(second_geo.create_child("Body")) {}

  // Declared before the references because members are initialised in declaration order, and the
  // constructor creates every object through it.
  TestScene t;
  SceneObject& first;
  SceneObject& first_body;
  SceneObject& second;
  SceneObject& second_geo;
  SceneObject& second_body;
};

TEST_F(TwoModels, BelowAnObjectEachModelFindsItsOwnPartHiddenOrNot) {
  first_body.set_active(false);
  EXPECT_EQ(first.find("Geo/Body"), &first_body);
  EXPECT_EQ(second.find("Geo/Body"), &second_body);
  EXPECT_EQ(first.find("Geo/Legs"), nullptr);
  EXPECT_EQ(first.find(""), &first);
}

TEST_F(TwoModels, BelowAnObjectALaterNamesakeHoldsTheRest) {
  // The first Geo has no Legs, so the search must go on to the next Geo instead of giving up after
  // the first name matches.
  SceneObject& empty_geo = t.create("Rig");
  empty_geo.create_child("Geo");
  SceneObject& legs = empty_geo.create_child("Geo").create_child("Legs");
  EXPECT_EQ(empty_geo.find("Geo/Legs"), &legs);
}

TEST_F(TwoModels, AnywhereInTheSceneTheFirstActiveMatchInHierarchyOrder) {
  Scene& scene = t.scene();
  EXPECT_EQ(scene.find_relative("Geo/Body"), &first_body);
  EXPECT_EQ(scene.find_relative("Model/Geo/Body"), &first_body) << "a root's name may lead";
  EXPECT_EQ(scene.find_relative("Body"), &first_body);
  for (const char* nothing : {"", "/", "/Model/Geo/Body", "Geo/Legs", "Other/Body"}) {
    EXPECT_EQ(scene.find_relative(nothing), nullptr) << nothing;
  }
  first_body.set_active(false);
  EXPECT_EQ(scene.find_relative("Geo/Body"), &second_body) << "hidden parts are skipped";
  // Hides the second Body through its parent; its own active flag is untouched.
  second_geo.set_active(false);
  EXPECT_EQ(scene.find_relative("Geo/Body"), nullptr);
}

}  // namespace
}  // namespace engine
