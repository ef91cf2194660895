/*
 * Covers the scene tree and the transforms attached to it: active state, searches, sibling order,
 * rotation conversions, world placement, copying and delayed destruction. Most tests build a small
 * tree in a TestScene and read the result back through the public calls. The copy and destroy
 * tests also use Holder, whose references show where a pointer leads after a copy or whether its
 * object still exists.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

// Holds one reference to an object and one to a component, so copying can be checked for both
// kinds, with count as plain data.
struct Holder : Component {
  Ref<SceneObject> target;
  Ref<Holder> peer;
  int count = 0;
};

}  // namespace

template <>
const Registered Registration<Holder>::registered = register_component<Holder>("TestHolder")
                                                        .field("target", &Holder::target)
                                                        .field("peer", &Holder::peer)
                                                        .field("count", &Holder::count);

namespace {

TEST(SceneObject, ActiveInHierarchyFollowsParents) {
  TestScene t;
  SceneObject& root = t.create("Root");
  SceneObject& child = root.create_child("Child");
  SceneObject& leaf = child.create_child("Leaf");
  EXPECT_TRUE(leaf.active_in_hierarchy());
  root.set_active(false);
  // The object's own flag stays set while an inactive parent makes it inactive in the hierarchy.
  EXPECT_TRUE(leaf.active_self());
  EXPECT_FALSE(leaf.active_in_hierarchy());
  // Switched off while the root is already off, so turning the root on again must bring back Child
  // but not Leaf.
  leaf.set_active(false);
  root.set_active(true);
  EXPECT_TRUE(child.active_in_hierarchy());
  EXPECT_FALSE(leaf.active_in_hierarchy());
}

TEST(SceneObject, FindsByTagNamePathAndChild) {
  TestScene t;
  SceneObject& car = t.create("Car");
  SceneObject& geo = car.create_child("Geo");
  SceneObject& body = geo.create_child("Body");
  body.set_tag("PlayerVehicle");
  SceneObject& hidden = car.create_child("Hidden");
  hidden.set_tag("PlayerVehicle");
  hidden.set_active(false);

  EXPECT_EQ(t.scene().find_with_tag("PlayerVehicle"), &body);
  // Two objects carry the tag, but the inactive one is left out.
  EXPECT_EQ(t.scene().find_all_with_tag("PlayerVehicle").size(), 1u);
  EXPECT_EQ(t.scene().find("Body"), &body);
  EXPECT_EQ(t.scene().find("Hidden"), nullptr) << "find by name sees active objects only";
  EXPECT_EQ(car.find("Geo/Body"), &body);
  EXPECT_EQ(car.find_child("Hidden"), &hidden) << "direct children include inactive ones";
  // A lookup by full path gives a list and, unlike find by name, includes inactive objects.
  EXPECT_EQ(t.scene().find_path("/Car/Hidden").size(), 1u);
  // Body is still active itself; hiding its parent is enough to take it out of the tag search.
  geo.set_active(false);
  EXPECT_EQ(t.scene().find_with_tag("PlayerVehicle"), nullptr);
  SceneObject& second = car.create_child("Hidden");
  // Gathers the visited children in the order of the calls, so the comparison below checks order
  // as well as membership.
  const auto named = [&car](std::string_view name) {
    std::vector<SceneObject*> found;
    car.for_each_child_named(name, [&found](SceneObject& child) { found.push_back(&child); });
    return found;
  };
  EXPECT_EQ(named("Hidden"), (std::vector<SceneObject*>{&hidden, &second}))
      << "namesakes in sibling order, inactive ones included";
  EXPECT_TRUE(named("Body").empty()) << "a grandchild is not a child";
}

TEST(SceneObject, SiblingOrderCanChange) {
  TestScene t;
  SceneObject& parent = t.create("P");
  SceneObject& a = parent.create_child("A");
  SceneObject& b = parent.create_child("B");
  SceneObject& c = parent.create_child("C");
  // Moving C to the front shifts the others up by one: A goes from 0 to 1 and B from 1 to 2.
  c.set_sibling_index(0);
  EXPECT_EQ(&parent.child(0), &c);
  EXPECT_EQ(&parent.child(1), &a);
  EXPECT_EQ(b.sibling_index(), 2);
  // Three children have the indices 0 to 2, so 3 is the first one out of range.
  EXPECT_THROW(parent.child(3), std::out_of_range);
}

TEST(Transform, EulerAnglesApplyZThenXThenY) {
  // Z 90 turns +X into +Y; X 90 then turns +Y into +Z; Y 90 then turns +Z into +X.
  const glm::quat q = euler_to_quat({90, 90, 90});
  const glm::vec3 v = q * glm::vec3(1, 0, 0);
  EXPECT_NEAR(v.x, 1, 1e-5);
  EXPECT_NEAR(v.y, 0, 1e-5);
  EXPECT_NEAR(v.z, 0, 1e-5);
  const glm::vec3 forward = euler_to_quat({0, 90, 0}) * glm::vec3(0, 0, 1);
  EXPECT_NEAR(forward.x, 1, 1e-5);

  // Compares the rotations, not the angles, because several sets of angles describe one rotation:
  // X 350 is the same as X -10. The case with X at 90 is the one where the Y and Z turns act about
  // the same axis and cannot be told apart.
  for (const glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(350, 5, 181), glm::vec3(0, 270, 45),
                            glm::vec3(90, 30, 0)}) {
    EXPECT_LT(rotation_angle(euler_to_quat(quat_to_euler(euler_to_quat(e))), euler_to_quat(e)),
              0.01f)
        << e.x << " " << e.y << " " << e.z;
  }
}

TEST(Transform, RotationAngleIsExactForNearAndFarRotations) {
  const glm::quat quarter = euler_to_quat({0, 90, 0});
  // A 30 degree turn read back through its Euler angles differs only by rounding: no turn at
  // all, not a few hundredths of a degree.
  const glm::quat turn = euler_to_quat({0, 30, 0});
  EXPECT_LT(rotation_angle(turn, euler_to_quat(quat_to_euler(turn))), 0.001f);
  EXPECT_NEAR(rotation_angle(quarter, euler_to_quat({0, 120, 0})), 30.0f, 1e-4f);
  // q and -q are the same rotation; the half-turn is the largest angle.
  EXPECT_LT(rotation_angle(quarter, -quarter), 0.001f);
  // The glm constructor takes w first, so this is the identity rotation.
  EXPECT_NEAR(rotation_angle(glm::quat(1, 0, 0, 0), euler_to_quat({180, 0, 0})), 180.0f, 1e-4f);
}

TEST(Transform, WorldPlacementThroughParents) {
  TestScene t;
  SceneObject& parent = t.create("P");
  // The child's local (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0)
  // and then moved by (10, 0, 0), which gives (12, 0, 0). Another order of these steps would give
  // another place.
  parent.transform().set_local_position({10, 0, 0});
  parent.transform().set_local_euler_angles({0, 90, 0});
  parent.transform().set_local_scale({2, 2, 2});
  SceneObject& child = parent.create_child("C");
  child.transform().set_local_position({0, 0, 1});
  const glm::vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 12, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  child.transform().set_position({10, 5, 0});
  // A world height of 5 under a parent scaled by 2 is a local height of 2.5.
  EXPECT_NEAR(child.transform().local_position().y, 2.5f, 1e-4);
  // A null parent makes the child a root; its local position must then change from 2.5 to 5 in
  // height to keep it in place.
  child.set_parent(nullptr);
  EXPECT_NEAR(child.transform().position().y, 5, 1e-4) << "world placement kept on re-parenting";
}

TEST(SceneObject, CopyPointsInnerReferencesAtTheCopy) {
  TestScene t;
  SceneObject outside("Outside");
  // This pointer owns the tree; instantiate only reads it and returns a separate object.
  auto original = std::make_unique<SceneObject>("Crate");
  SceneObject& lid = original->create_child("Lid");
  Holder& h = original->add_component<Holder>();
  Holder& lid_holder = lid.add_component<Holder>();
  // Both references of the root's holder point inside the tree and must be redirected, while the
  // lid's points outside it and must not be.
  h.target = Ref<SceneObject>(lid);
  h.peer = Ref<Holder>(lid_holder);
  h.count = 7;
  lid_holder.target = Ref<SceneObject>(outside);

  SceneObject& copy = t.engine.instantiate(*original);
  Holder* ch = copy.get_component<Holder>();
  ASSERT_NE(ch, nullptr);
  EXPECT_EQ(copy.name(), "Crate");
  EXPECT_EQ(ch->count, 7);
  EXPECT_EQ(ch->target.get(), copy.find_child("Lid"));
  EXPECT_EQ(ch->peer.get(), copy.find_child("Lid")->get_component<Holder>());
  EXPECT_EQ(copy.find_child("Lid")->get_component<Holder>()->target.get(), &outside)
      << "references leaving the tree keep their target";
}

TEST(SceneObject, DestroyWaitsForTheEndOfTheFrameOrTheDelay) {
  TestScene t;
  SceneObject& a = t.create("A");
  SceneObject& b = t.create("B");
  // The references turn false once their object is gone, so they can be tested after the
  // destruction, when a and b may no longer be used.
  Ref<SceneObject> ra(a), rb(b);
  Ref<Holder> component(a.add_component<Holder>());
  t.engine.destroy(a);
  EXPECT_TRUE(ra) << "still there until the frame ends";
  // The delay is in seconds. The single frame run next is shorter than that, so B outlives it
  // while A does not.
  t.engine.destroy(b, 0.5);
  t.run(1);
  EXPECT_FALSE(ra);
  EXPECT_FALSE(component) << "components go with their object";
  EXPECT_TRUE(rb);
  t.run_seconds(0.5);
  EXPECT_FALSE(rb);
}

}  // namespace
}  // namespace engine
