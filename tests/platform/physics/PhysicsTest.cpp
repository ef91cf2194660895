/*
 * Steps small scenes a fixed number of times and checks how bodies move and which overlap
 * notifications reach the components. PhysicsScene builds the two usual participants: a static
 * trigger box and a solid sphere carried by a RigidBody, both with a TriggerLog. The log turns
 * callbacks into counts under keys such as "enter Bus", which the tests read after running. Most
 * runs use 0.02 s frames so that one frame is one physics step, and expected counts follow from
 * positions worked out step by step.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

// Counts the notifications its object receives, by kind and by the other object's name.
struct TriggerLog : Component {
  std::map<std::string, int> counts;
  void on_trigger_enter(Collider& other) { ++counts["enter " + other.object().name()]; }
  void on_trigger_stay(Collider& other) { ++counts["stay " + other.object().name()]; }
  void on_trigger_exit(Collider& other) { ++counts["exit " + other.object().name()]; }
  void on_contact(const Contact& c) { ++counts["contact " + c.other->object().name()]; }
  // Looks the key up with find, so asking about a notification that never came gives 0 and adds no
  // entry.
  int count(const std::string& what) const {
    auto it = counts.find(what);
    return it == counts.end() ? 0 : it->second;
  }
};

struct PhysicsScene : TestScene {
  // The volume gets no RigidBody, so it counts as static: it reports a body that enters it, but
  // not another static volume.
  SceneObject& volume(const std::string& name, glm::vec3 at, glm::vec3 size) {
    SceneObject& o = create(name);
    o.transform().set_position(at);
    auto& box = o.add_component<BoxCollider>();
    box.size = size;
    box.is_trigger = true;
    o.add_component<TriggerLog>();
    return o;
  }
  // The sphere is solid, so trigger notifications in these tests come from the volume's is_trigger
  // flag; between two solids the body reports a contact instead.
  SceneObject& body(const std::string& name, glm::vec3 at, glm::vec3 velocity) {
    SceneObject& o = create(name);
    o.transform().set_position(at);
    o.add_component<SphereCollider>().radius = 0.5f;
    o.add_component<RigidBody>().velocity = velocity;
    o.add_component<TriggerLog>();
    return o;
  }
};

TEST(RigidBody, LinearDragPerStep) {
  PhysicsScene t;
  SceneObject& o = t.create("Bus");
  RigidBody& b = o.add_component<RigidBody>();
  b.velocity = {10, 0, 0};
  b.drag = 10;
  t.run(1, 0.02);  // one step: v = 10 * (1 - 10 * 0.02)
  EXPECT_NEAR(b.velocity.x, 8.0f, 1e-4);
  // The position moves by the velocity left after drag, 8 * 0.02 = 0.16, not by the initial 10 *
  // 0.02 = 0.2.
  EXPECT_NEAR(o.transform().position().x, 8.0f * 0.02f, 1e-4);
  b.drag = 100;  // 1 - drag * step < 0 stops the body instead of reversing it
  t.run(1, 0.02);
  EXPECT_EQ(b.velocity.x, 0.0f);
}

TEST(RigidBody, GravityOnlyWhenSetAndKinematicBodiesStay) {
  PhysicsScene t;
  RigidBody& plain = t.create("A").add_component<RigidBody>();
  RigidBody& falling = t.create("B").add_component<RigidBody>();
  falling.use_gravity = true;
  RigidBody& kinematic = t.create("C").add_component<RigidBody>();
  kinematic.is_kinematic = true;
  kinematic.velocity = {5, 0, 0};
  RigidBody& pushed = t.create("D").add_component<RigidBody>();
  pushed.mass = 2;
  // An impulse changes velocity by force / mass at once, here 4 / 2 = 2 units per second.
  pushed.add_force({4, 0, 0}, ForceMode::Impulse);
  // Fifty steps of 0.02 make one second, so gravity alone gives -9.81 and the pushed body covers 2
  // units.
  t.run(50, 0.02);
  EXPECT_EQ(plain.object().transform().position(), glm::vec3(0.0f));
  EXPECT_NEAR(falling.velocity.y, -9.81f, 1e-3);
  EXPECT_EQ(kinematic.object().transform().position(), glm::vec3(0.0f));
  EXPECT_NEAR(pushed.velocity.x, 2.0f, 1e-5);
  EXPECT_NEAR(pushed.object().transform().position().x, 2.0f, 1e-3);
}

TEST(Triggers, EnterStayEveryStepAndLeaveOnBothSides) {
  PhysicsScene t;
  SceneObject& stop = t.volume("Stop", {0, 0, 0}, {2, 2, 2});
  // 1 unit per step; the sphere (radius 0.5) touches the box from x = -1.5 to x = 1.5.
  SceneObject& bus = t.body("Bus", {-3.5f, 0, 0}, {50, 0, 0});
  // The eight steps put the bus at x = -2.5, -1.5, -0.5, 0.5, 1.5, 2.5, 3.5 and 4.5. Bare touching
  // counts, so it enters at -1.5, is still inside at 1.5 and leaves at 2.5.
  t.run(8, 0.02);
  const auto& at_stop = *stop.get_component<TriggerLog>();
  const auto& at_bus = *bus.get_component<TriggerLog>();
  EXPECT_EQ(at_stop.count("enter Bus"), 1);
  EXPECT_EQ(at_stop.count("stay Bus"), 3);  // x = -0.5, 0.5, 1.5
  EXPECT_EQ(at_stop.count("exit Bus"), 1);
  EXPECT_EQ(at_bus.count("enter Stop"), 1);
  EXPECT_EQ(at_bus.count("exit Stop"), 1);
}

TEST(Triggers, EachTouchingColliderOfABodyIsReported) {
  PhysicsScene t;
  SceneObject& stop = t.volume("Stop", {0, 0, 0}, {4, 2, 4});
  SceneObject& bus = t.create("Bus");
  bus.add_component<RigidBody>();
  bus.add_component<TriggerLog>();
  // The colliders sit on children while the RigidBody is on the parent, so both belong to one
  // body. The volume's log names the child that holds the collider, not "Bus".
  for (const char* part : {"Front", "Back"}) {
    SceneObject& p = bus.create_child(part);
    p.set_tag("PlayerVehicle");
    p.add_component<BoxCollider>();
  }
  bus.find_child("Back")->transform().set_local_position({0, 0, -1});
  t.run(1, 0.02);
  const auto& log = *stop.get_component<TriggerLog>();
  EXPECT_EQ(log.count("enter Front"), 1);
  EXPECT_EQ(log.count("enter Back"), 1);
  EXPECT_EQ(bus.get_component<TriggerLog>()->count("enter Stop"), 2)
      << "the body's object hears of each of its colliders";
}

TEST(Triggers, StayReachesWhicheverSideListens) {
  // Only one side of each pair has a listener: on the volume, on the body, on the body's object
  // above the collider, or one added while the two already touch.
  struct StayLog : Component {
    int stays = 0;
    void on_trigger_stay(Collider&) { ++stays; }
  };
  PhysicsScene t;
  // Builds one half of a pair without any listener: a solid sphere with a body, or a static
  // trigger box. Pairs stand 10 units apart, so no volume reaches a neighbouring pair's collider.
  auto bare = [&](const std::string& name, glm::vec3 at, bool body) -> SceneObject& {
    SceneObject& o = t.create(name);
    o.transform().set_position(at);
    if (body) {
      o.add_component<SphereCollider>().radius = 0.5f;
      o.add_component<RigidBody>();
    } else {
      auto& box = o.add_component<BoxCollider>();
      box.size = {2, 2, 2};
      box.is_trigger = true;
    }
    return o;
  };
  StayLog& on_volume = bare("V1", {0, 0, 0}, false).add_component<StayLog>();
  bare("B1", {0, 0, 0}, true);
  bare("V2", {10, 0, 0}, false);
  StayLog& on_body = bare("B2", {10, 0, 0}, true).add_component<StayLog>();
  bare("V3", {20, 0, 0}, false);
  SceneObject& bus = t.create("B3");
  bus.transform().set_position({20, 0, 0});
  bus.add_component<RigidBody>();
  StayLog& above_collider = bus.add_component<StayLog>();
  bus.create_child("Part").add_component<SphereCollider>();
  bare("V4", {30, 0, 0}, false);
  SceneObject& late = bare("B4", {30, 0, 0}, true);
  t.run(3, 0.02);  // enter, then two stays
  // This listener missed the enter notification, yet it must hear the next two stays. Listeners
  // therefore cannot be fixed at the moment the pair begins to touch.
  StayLog& added_later = late.add_component<StayLog>();
  t.run(2, 0.02);
  // Five steps ran in all: one enter and four stays.
  EXPECT_EQ(on_volume.stays, 4);
  EXPECT_EQ(on_body.stays, 4);
  EXPECT_EQ(above_collider.stays, 4);
  EXPECT_EQ(added_later.stays, 2);
}

TEST(Triggers, StaticPairsAndDisabledCollidersStaySilent) {
  PhysicsScene t;
  SceneObject& a = t.volume("A", {0, 0, 0}, {2, 2, 2});
  // A and B overlap, but neither has a body, so the pair stays silent.
  t.volume("B", {0.5f, 0, 0}, {2, 2, 2});
  SceneObject& bus = t.body("Bus", {0, 0, 0}, {0, 0, 0});
  t.run(2, 0.02);
  const auto& log = *a.get_component<TriggerLog>();
  EXPECT_EQ(log.count("enter B"), 0);
  EXPECT_EQ(log.count("enter Bus"), 1);
  EXPECT_EQ(log.count("stay Bus"), 1);
  // Disabling a collider drops its pairs without an exit notification. Enabling it again while it
  // still overlaps starts the pair afresh, which brings the enter count to 2.
  bus.get_component<SphereCollider>()->set_enabled(false);
  t.run(2, 0.02);
  EXPECT_EQ(log.count("exit Bus"), 0);
  EXPECT_EQ(log.count("stay Bus"), 1);
  bus.get_component<SphereCollider>()->set_enabled(true);
  t.run(1, 0.02);
  EXPECT_EQ(log.count("enter Bus"), 2);
}

TEST(Triggers, VolumesMovedOrResizedByCodeAreSeen) {
  PhysicsScene t;
  SceneObject& holder = t.create("Holder");
  SceneObject& stop = t.volume("Stop", {10, 0, 0}, {2, 2, 2});
  // The holder is at the origin, so the volume is at x = 10 both locally and in the world.
  stop.set_parent(&holder);
  t.body("Bus", {0, 0, 0}, {0, 0, 0});
  t.run(1, 0.02);
  const auto& log = *stop.get_component<TriggerLog>();
  EXPECT_EQ(log.count("enter Bus"), 0);
  holder.transform().set_position({-10, 0, 0});  // moving the parent carries the volume over
  t.run(1, 0.02);
  EXPECT_EQ(log.count("enter Bus"), 1);
  stop.get_component<BoxCollider>()->size = {0.1f, 0.1f, 0.1f};
  // The holder stays at -10, so local 12 is world x = 2. The shrunken box spans 1.95 to 2.05, out
  // of reach of the sphere's edge at 0.5.
  stop.transform().set_local_position({12, 0, 0});
  t.run(1, 0.02);
  EXPECT_EQ(log.count("exit Bus"), 1);
  // The size is a plain field written without any call, so the step has to read its current value.
  // The box now spans x = -13 to 17 and covers the sphere again.
  stop.get_component<BoxCollider>()->size = {30, 2, 2};
  t.run(1, 0.02);
  EXPECT_EQ(log.count("enter Bus"), 2);
}

TEST(Contacts, StartOnceWhenAMovingBodyTouchesASolid) {
  PhysicsScene t;
  SceneObject& wall = t.create("Wall");
  wall.transform().set_position({2, 0, 0});
  wall.add_component<BoxCollider>();
  wall.add_component<TriggerLog>();
  SceneObject& ball = t.body("Ball", {0, 0, 0}, {25, 0, 0});
  // The ball covers 0.5 units per step, so it has time to reach the wall and keep running after
  // the first touch; a contact is still reported only once per side.
  t.run(6, 0.02);
  EXPECT_EQ(wall.get_component<TriggerLog>()->count("contact Ball"), 1);
  EXPECT_EQ(ball.get_component<TriggerLog>()->count("contact Wall"), 1);
  EXPECT_EQ(wall.get_component<TriggerLog>()->count("enter Ball"), 0);
}

TEST(Triggers, ErrorInAHandlerEndsOnlyThatNotification) {
  PhysicsScene t;
  struct Broken : Component {
    // Left unset on purpose, so using it in the handler raises an error.
    Ref<SceneObject> missing;
    void on_trigger_enter(Collider&) { missing->set_active(false); }
  };
  SceneObject& stop = t.volume("Stop", {0, 0, 0}, {2, 2, 2});
  stop.add_component<Broken>();
  t.body("Bus", {0, 0, 0}, {0, 0, 0});
  t.run(2, 0.02);
  EXPECT_EQ(stop.get_component<TriggerLog>()->count("enter Bus"), 1);
  // The stay in the second step shows that the failed handler ended neither the pair nor the other
  // component's notifications.
  EXPECT_EQ(stop.get_component<TriggerLog>()->count("stay Bus"), 1);
  EXPECT_EQ(t.engine.log().error_count(), 1u);
}

}  // namespace
}  // namespace engine
