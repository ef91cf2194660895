/*
 * Checks which traffic and detail objects trafficiniffmain shows for the stored "traffic", "lh"
 * and "dt" numbers. Each case stores its numbers, builds the objects, hands them to the loader and
 * runs one frame. It then compares the active flags, and a counting component on the controller
 * tells whether that object was switched off and on along the way.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "settings/trafficiniffmain.h"
#include "support/EngineTestSupport.h"

namespace {

// Counts how often its object's traffic came on and whether it ever started.
struct TrafficCar : engine::Component {
  int enables = 0;
  bool started = false;
  void on_enable() { ++enables; }
  void start() { started = true; }
};

// The flags stand in the order of the objects built below, and the defaulted comparison checks all
// nine at once.
struct Shown {
  bool traffic, controller, a, b, c, one, two, three, four;
  friend bool operator==(const Shown&, const Shown&) = default;
};

// The scene as made: traffic and its controller shown, both half groups hidden, detail one and
// two hidden, three and four shown.
TEST(trafficiniffmain, ShowsAndHidesAsStored) {
  struct Case {
    std::optional<int> traffic, lh, dt;
    Shown shown;
    int controller_enables;
    bool controller_started;
  };
  // With "traffic" at 1, an "lh" of 0 hides the controller, 1 shows both half groups, 2 only the
  // first, and 4 neither. With "traffic" at 2 the groups stay hidden even though "lh" is 1. A "dt"
  // of 1 shows one and two, 2 shows three and four, and 0 hides all four. Nothing stored hides
  // everything.
  const Case cases[] = {
      {{}, {}, {}, {false, false, false, false, false, false, false, false, false}, 1, false},
      {1, 0, 0, {true, false, false, false, false, false, false, false, false}, 1, false},
      {1, 2, 1, {true, true, true, true, false, true, true, false, false}, 2, true},
      {1, 1, 1, {true, true, true, true, true, true, true, false, false}, 1, true},
      {1, 4, 2, {true, true, false, false, false, false, false, true, true}, 1, true},
      {2, 1, 0, {true, true, false, false, false, false, false, false, false}, 1, true},
  };
  for (const Case& c : cases) {
    // -1 marks an absent number, which the trace would otherwise show like a stored 0.
    SCOPED_TRACE(testing::Message()
                 << c.traffic.value_or(-1) << " " << c.lh.value_or(-1) << " " << c.dt.value_or(-1));
    // A new engine for each case starts with an empty store, which the case with absent numbers
    // needs.
    engine::testing::TestScene scene;
    auto& prefs = scene.engine.prefs();
    if (c.traffic) prefs.set_int("traffic", *c.traffic);
    if (c.lh) prefs.set_int("lh", *c.lh);
    if (c.dt) prefs.set_int("dt", *c.dt);

    engine::SceneObject& traffic = scene.create("Traffic");
    engine::SceneObject& controller = traffic.create_child("Controller");
    TrafficCar& car = controller.add_component<TrafficCar>();
    auto hidden = [&](engine::SceneObject& parent, const char* name) -> engine::SceneObject& {
      engine::SceneObject& o = parent.create_child(name);
      o.set_active(false);
      return o;
    };
    engine::SceneObject& a = hidden(traffic, "A");
    engine::SceneObject& b = hidden(traffic, "B");
    engine::SceneObject& cc = hidden(traffic, "C");
    engine::SceneObject& detail = scene.create("Detail");
    engine::SceneObject& one = hidden(detail, "One");
    engine::SceneObject& two = hidden(detail, "Two");
    engine::SceneObject& three = detail.create_child("Three");
    engine::SceneObject& four = detail.create_child("Four");

    // Added last, when the controller is already active; its first enable is therefore counted
    // even where the loader hides it.
    auto& loader = scene.create("Settings").add_component<trafficiniffmain>();
    loader.traffic1 = traffic;
    loader.trafficcont = controller;
    loader.halftrafic1 = {a, b};
    loader.halftrafic2 = {cc};
    loader.obj1 = one;
    loader.obj2 = two;
    loader.obj3 = three;
    loader.obj4 = four;
    scene.run(1);

    const Shown shown{traffic.active_self(), controller.active_self(), a.active_self(),
                      b.active_self(),       cc.active_self(),         one.active_self(),
                      two.active_self(),     three.active_self(),      four.active_self()};
    EXPECT_EQ(shown, c.shown);
    // Only "lh" 2 gives two enables: the controller is hidden and shown again within the frame,
    // and still starts.
    EXPECT_EQ(car.enables, c.controller_enables);
    EXPECT_EQ(car.started, c.controller_started) << "hidden before it could start";
    // The number is logged once in each case, also where it is not applied, and an absent one is
    // logged as 0.
    EXPECT_EQ(scene.engine.log().count("trafficiniffmain: lh " + std::to_string(c.lh.value_or(0))),
              1u);
  }
}

// Empty half groups are allowed and show nothing.
TEST(trafficiniffmain, EmptyHalfGroupsShowNothing) {
  engine::testing::TestScene scene;
  scene.engine.prefs().set_int("traffic", 1);
  scene.engine.prefs().set_int("lh", 1);
  scene.engine.prefs().set_int("dt", 1);
  engine::SceneObject& traffic = scene.create("Traffic");
  // Hidden beforehand, so that finding it active shows the loader's work.
  traffic.set_active(false);
  auto& loader = scene.create("Settings").add_component<trafficiniffmain>();
  loader.traffic1 = traffic;
  loader.trafficcont = traffic.create_child("Controller");
  loader.obj1 = scene.create("One");
  loader.obj2 = scene.create("Two");
  loader.obj3 = scene.create("Three");
  loader.obj4 = scene.create("Four");
  scene.run(1);
  EXPECT_TRUE(traffic.active_self());
  EXPECT_TRUE(loader.obj1->active_self()) << "the detail is still applied afterwards";
  // Three was made active, so finding it hidden shows that the detail step ran after the empty
  // groups.
  EXPECT_FALSE(loader.obj3->active_self());
}

}  // namespace
