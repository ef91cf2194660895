/*
 * Runs a test engine frame by frame and checks the life of components, the order of phases within
 * a frame, scene changes, time, logging and error isolation. Probe components write notes or
 * counters from their callbacks, and the tests compare these with exact expected sequences. Much
 * depends on what happens at once and what waits: creating and enabling are immediate, while
 * starting, destroying and scene requests take effect in the next run. Tests therefore clear the
 * recorded events between stages, so that an expected list covers only what followed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/media/Camera.h"
#include "platform/physics/BoxCollider.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::note;
using testing::TestScene;

// Records every notification it gets, prefixed with its label.
struct Recorder : Component {
  // A label set after add_component comes too late for the create and enable notes, which are
  // written during that call under "r".
  std::string label = "r";
  void on_create() { note(label + ".create"); }
  void on_enable() { note(label + ".enable"); }
  void on_disable() { note(label + ".disable"); }
  void start() { note(label + ".start"); }
  void update() { note(label + ".update"); }
  void late_update() { note(label + ".late"); }
  void fixed_update() { note(label + ".fixed"); }
  void on_gui() { note(label + ".gui"); }
  void on_destroy() { note(label + ".destroy"); }
};

// Inherits the notes unchanged; a type of its own is needed only to be registered with a different
// order.
struct Early : Recorder {};

}  // namespace

// An explicit specialization must sit in a namespace that encloses its template, so the unnamed
// namespace is closed here and reopened below.
template <>
const Registered Registration<Recorder>::registered = register_component<Recorder>("TestRecorder");
// A lower order runs earlier: -100 puts this type ahead of Recorder, which is registered without
// one.
template <>
const Registered Registration<Early>::registered =
    register_component<Early>("TestEarly").order(-100);

namespace {

using Events = testing::NotingTest;

using ComponentLife = Events;

TEST_F(ComponentLife, NotificationsInOrder) {
  TestScene t;
  SceneObject& o = t.create("O");
  Recorder& r = o.add_component<Recorder>();
  // Adding to an active object creates and enables the component inside the call; start waits for
  // the next frame.
  EXPECT_EQ(events, (std::vector<std::string>{"r.create", "r.enable"}));
  events.clear();
  t.run(1, 0.02);
  EXPECT_EQ(events,
            (std::vector<std::string>{"r.start", "r.fixed", "r.update", "r.late", "r.gui"}));
  events.clear();
  // The disable note is written at once, and the frame that follows adds nothing.
  r.set_enabled(false);
  t.run(1, 0.02);
  EXPECT_EQ(events, (std::vector<std::string>{"r.disable"}));
  events.clear();
  r.set_enabled(true);
  o.set_active(false);
  o.set_active(true);
  // Destruction is deferred: the object still goes through update, late update and GUI of the next
  // frame, and only then is it disabled and destroyed. There is no second start, and the zero
  // frame time leaves no room for a fixed step.
  t.engine.destroy(o);
  t.run(1, 0.0);
  EXPECT_EQ(events, (std::vector<std::string>{"r.enable", "r.disable", "r.enable", "r.update",
                                              "r.late", "r.gui", "r.disable", "r.destroy"}));
}

TEST_F(ComponentLife, InactiveObjectIsCreatedOnFirstActivation) {
  TestScene t;
  SceneObject& o = t.create("O");
  // Must come before add_component, since an active object would create the component right away.
  o.set_active(false);
  o.add_component<Recorder>();
  EXPECT_TRUE(events.empty());
  o.set_active(true);
  EXPECT_EQ(events, (std::vector<std::string>{"r.create", "r.enable"}));
}

TEST_F(ComponentLife, OrderedTypesStartFirst) {
  TestScene t;
  // Added before the early one, so the order of adding alone would start it first.
  Recorder& late = t.create("A").add_component<Recorder>();
  Early& early = t.create("B").add_component<Early>();
  late.label = "late";
  early.label = "early";
  events.clear();
  // With no time passing there is no fixed step, so the two starts are followed by frame calls
  // only.
  t.run(1, 0.0);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "early.start");
  EXPECT_EQ(events[1], "late.start");
}

// Looks the scene up from its creation notification, where the objects after it in the file
// must already be there and active as their flags say.
struct Marked : Component {
  void on_create() { note("create " + object().name()); }
};
struct Finder : Component {
  std::map<std::string, std::string> found;
  void on_create() {
    note("create " + object().name());
    const Scene& scene = *engine().active_scene();
    // Turns a failed search into "none", so the results fit in one map that is compared as a
    // whole.
    auto name_of = [](const SceneObject* o) { return o ? o->name() : std::string("none"); };
    found["tag"] = name_of(scene.find_with_tag("Goal"));
    found["name"] = name_of(scene.find("Marker"));
    found["path"] = name_of(scene.find("/Level/Marker"));
    const Marked* marked = scene.find_component<Marked>();
    found["type"] = name_of(marked ? &marked->object() : nullptr);
    const Ref<Camera> camera = Camera::main();
    found["main camera"] = name_of(camera ? &camera->object() : nullptr);
    found["inactive"] = name_of(scene.find("Hidden"));
    // Searches only this object and what lies below it, unlike the scene-wide searches above.
    const Marked* below = object().get_component_in_children<Marked>();
    found["own child"] = name_of(below ? &below->object() : nullptr);
  }
};

TEST_F(ComponentLife, CreationSeesTheWholeScene) {
  TestScene t;
  // The builder assembles the objects before they belong to a running scene. Finder is the first
  // root, so its creation notification precedes Marker's and would expose a scene brought to life
  // piece by piece.
  t.source->add("Level", [] {
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.push_back(std::make_unique<SceneObject>("Finder"));
    roots.back()->add_component<Finder>();
    roots.push_back(std::make_unique<SceneObject>("Level"));
    roots.back()->set_tag("Goal");
    roots.back()->create_child("Marker").add_component<Marked>();
    roots.back()->create_child("Hidden").set_active(false);
    roots.push_back(std::make_unique<SceneObject>("MainCamera"));
    roots.back()->set_tag(Camera::kMainCameraTag);
    roots.back()->add_component<Camera>();
    return roots;
  });
  ASSERT_TRUE(t.engine.open_scene("Level"));
  const Finder* finder = t.scene().find_component<Finder>();
  ASSERT_NE(finder, nullptr);
  // "Hidden" exists but is inactive, and find skips it. "own child" is none because the marked
  // object lies under another root.
  EXPECT_EQ(finder->found, (std::map<std::string, std::string>{{"tag", "Level"},
                                                               {"name", "Marker"},
                                                               {"path", "Marker"},
                                                               {"type", "Marker"},
                                                               {"main camera", "MainCamera"},
                                                               {"inactive", "none"},
                                                               {"own child", "none"}}));
  EXPECT_EQ(events, (std::vector<std::string>{"create Finder", "create Marker"}));

  // A copy comes to life whole as well: its root finds what lies below it.
  SceneObject original("Finder");
  original.add_component<Finder>();
  original.create_child("Part").add_component<Marked>();
  // Drops whatever building the original recorded, so the list below holds only the copy's notes.
  events.clear();
  const Finder* copy = t.engine.instantiate(original).get_component<Finder>();
  EXPECT_EQ(copy->found.at("own child"), "Part");
  EXPECT_EQ(events, (std::vector<std::string>{"create Finder", "create Part"}));
}

// One of each step kind uses a missing reference; each ends on its own and the rest goes on.
struct Faulty : Component {
  Ref<SceneObject> missing;
  // Counts the code reached after the failing line, so it stays 0 as long as the error ends the
  // step.
  int updates_after = 0;
  void update() {
    if (missing) return;
    missing->set_active(false);
    ++updates_after;
  }
};
struct Healthy : Component {
  int updates = 0;
  void update() { ++updates; }
};

TEST(MissingReference, EndsOnlyTheStepThatUsedIt) {
  TestScene t;
  SceneObject& o = t.create("O");
  Faulty& f = o.add_component<Faulty>();
  Healthy& h = t.create("H").add_component<Healthy>();
  t.run(3);
  EXPECT_EQ(f.updates_after, 0);
  EXPECT_EQ(h.updates, 3);
  // One error per frame: a failed update does not disable the component, which is called again in
  // the next frame.
  ASSERT_EQ(t.engine.log().error_count(), 3u);
  EXPECT_NE(t.engine.log().lines().back().text.find("unset SceneObject reference"),
            std::string::npos)
      << t.engine.log().lines().back().text;
  EXPECT_NE(t.engine.log().lines().back().text.find("/O"), std::string::npos);
}

TEST(MissingReference, DestroyedTargetReadsAsMissing) {
  TestScene t;
  SceneObject& target = t.create("Target");
  Ref<SceneObject> ref(target);
  Ref<Healthy> comp(target.add_component<Healthy>());
  EXPECT_TRUE(ref);
  t.engine.destroy(target);
  // The target lives until the end of a frame, so the references read as missing only after this
  // run.
  t.run(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(comp);
  // Tells a reference whose target was destroyed from one that was never set, although both test
  // false.
  EXPECT_TRUE(ref.was_set());
  EXPECT_THROW(ref->name(), MissingReference);
  EXPECT_THROW(comp->object(), MissingReference);
}

// Whatever a step throws, a standard exception or anything else, ends that step alone; the log
// names the step: the notification, the per-frame call, the scheduled call by its name, the
// sequence by its own function.
struct Thrower : Component {
  // Chooses the one step that fails; with any other value the callbacks pass without effect.
  std::string in;
  bool standard = true;
  [[noreturn]] void fail() const {
    if (standard) throw std::runtime_error("broken");
    // An int carries no message, so the log has to fall back to "unknown error".
    throw 42;
  }
  void start() {
    if (in == "start") fail();
    if (in == "sequence") start_sequence(fails_next_frame());
    if (in == "condition") start_sequence(waits_on_failing_condition());
    if (in == "scheduled call") invoke("Launch", 0.05, [this] { fail(); });
  }
  void update() {
    if (in == "update") fail();
  }
  void on_trigger_enter(Collider&) {
    if (in == "trigger") fail();
  }
  Sequence fails_next_frame() {
    // Moves the failure out of start() and into a later resumption, where the log must name the
    // sequence.
    co_await next_frame();
    fail();
  }
  Sequence waits_on_failing_condition() {
    int checks = 0;
    // The first check returns false and the second throws, so the failure comes from a repeated
    // check. Capturing the counter by reference works because it lives in the suspended sequence's
    // own frame.
    co_await wait_until([this, &checks] {
      if (++checks > 1) fail();
      return false;
    });
  }
};

}  // namespace

// The name given here opens the log line, as in "TestThrower.start on /T: broken".
template <>
const Registered Registration<Thrower>::registered = register_component<Thrower>("TestThrower");

namespace {

TEST(StepBoundary, AnythingThrownEndsOneStepNamedInTheLog) {
  // Pairs the value of Thrower::in with the step name expected in the log. A sequence appears
  // under its function's name and a scheduled call under the name given to invoke.
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"start", "start"},
      {"update", "update"},
      {"trigger", "on_trigger_enter"},
      {"sequence", "fails_next_frame"},
      {"condition", "waits_on_failing_condition"},
      {"scheduled call", "Launch"},
  };
  for (const bool standard : {true, false}) {
    for (const auto& [in, step] : steps) {
      SCOPED_TRACE(in + (standard ? ", standard exception" : ", other value"));
      TestScene t;
      BoxCollider& box = t.create("Volume").add_component<BoxCollider>();
      SceneObject& o = t.create("T");
      Thrower& thrower = o.add_component<Thrower>();
      thrower.in = in;
      thrower.standard = standard;
      Healthy& healthy = t.create("H").add_component<Healthy>();
      // Sends the notification by hand in frame 2, so no body has to overlap the box. It is sent
      // in the other cases too, where Thrower ignores it.
      t.engine.set_input_hook([&] {
        if (t.engine.time().frame_count() == 2) o.send_trigger_enter(box);
      });
      // Six default frames of 1/60 s make 0.1 s, enough for the call scheduled after 0.05 s to
      // fall due.
      t.run(6);
      EXPECT_EQ(healthy.updates, 6);
      const std::string line =
          "TestThrower." + step + " on /T: " + (standard ? "broken" : "unknown error");
      // Update fails anew in each of the six frames, while the other steps fail once.
      EXPECT_EQ(t.engine.log().count(line), in == "update" ? 6u : 1u) << line;
      // Both counts being equal rules out any further error besides the expected line.
      EXPECT_EQ(t.engine.log().error_count(), t.engine.log().count(line));
    }
  }
}

TEST_F(ComponentLife, OneStateThroughItsLife) {
  TestScene t;
  SceneObject& o = t.create("O");
  o.set_active(false);
  Recorder& r = o.add_component<Recorder>();
  EXPECT_EQ(r.life(), Life::Attached);
  // Disabled before its first activation, the component is still created then, but not enabled.
  r.set_enabled(false);
  o.set_active(true);
  EXPECT_EQ(r.life(), Life::Created);
  r.set_enabled(true);
  EXPECT_EQ(r.life(), Life::Enabled);
  r.set_enabled(false);
  EXPECT_EQ(r.life(), Life::Created) << "disabled before it started";
  r.set_enabled(true);
  t.run(1);
  EXPECT_EQ(r.life(), Life::Started);
  o.set_active(false);
  EXPECT_EQ(r.life(), Life::Disabled);
  // Returns straight to Started; the start notification is not repeated, as the count below
  // confirms.
  o.set_active(true);
  EXPECT_EQ(r.life(), Life::Started);
  Ref<Recorder> ref(r);
  t.engine.destroy(o);
  t.run(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(std::count(events.begin(), events.end(), "r.start"), 1);
  // Three of each: enabled at the first and second set_enabled(true) and at reactivation, disabled
  // by set_enabled(false), by deactivation and by destruction.
  EXPECT_EQ(std::count(events.begin(), events.end(), "r.enable"),
            std::count(events.begin(), events.end(), "r.disable"));
  EXPECT_EQ(events.back(), "r.destroy");
}

struct Selector : Component {
  // Static, so it outlasts the scene, the engine and the test that filled it.
  static Shared<Selector> instance;
  int ID = 0;
  void on_create() { instance = this; }
};
Shared<Selector> Selector::instance;

TEST(SharedInstance, StaysReadableAfterItsSceneEnds) {
  TestScene t;
  t.source->add("Garage", [] {
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.push_back(std::make_unique<SceneObject>("Select"));
    roots.back()->add_component<Selector>().ID = 4;
    return roots;
  });
  // Only a request; the scene changes during the run that follows.
  t.engine.load_scene("Garage");
  t.run(1);
  ASSERT_TRUE(Selector::instance.alive());
  t.engine.load_scene("Test");
  t.run(1);
  // The component no longer counts as alive, yet the shared handle keeps its fields readable.
  // Reaching its scene object throws, because that object is gone.
  EXPECT_FALSE(Selector::instance.alive());
  EXPECT_EQ(Selector::instance->ID, 4);
  EXPECT_THROW(Selector::instance->object(), MissingReference);
  // Releases the component here, as the static handle would otherwise hold it beyond this test.
  Selector::instance.reset();
}

// ---- frame order ------------------------------------------------------------------------------

struct PhaseProbe : Component {
  void start() {
    start_sequence(each_frame());
    start_sequence(frame_end());
  }
  void fixed_update() { note("fixed"); }
  void update() { note("update"); }
  void late_update() { note("late"); }
  void on_gui() { note("gui"); }
  void on_destroy() { note("destroy"); }
  Sequence each_frame() {
    // Both loops are endless and stop only because the component holding them is destroyed.
    while (true) {
      co_await next_frame();
      note("sequence");
    }
  }
  Sequence frame_end() {
    while (true) {
      co_await end_of_frame();
      note("end_of_frame");
    }
  }
};

using FrameOrder = Events;

TEST_F(FrameOrder, PhasesRunInTheDocumentedOrder) {
  TestScene t;
  SceneObject& o = t.create("O");
  o.add_component<PhaseProbe>();
  t.engine.set_input_hook([] { note("input"); });
  // A first frame takes care of start and launches both sequences, so the recorded frame shows
  // only the recurring phases.
  t.run(1, 0.04);
  events.clear();
  t.engine.destroy(o);
  // 0.04 s holds two fixed steps of 0.02 s. The object was already marked for destruction but
  // still takes part in the whole frame, with destroy as the last note.
  t.run(1, 0.04);
  EXPECT_EQ(events, (std::vector<std::string>{"input", "fixed", "fixed", "update", "sequence",
                                              "late", "gui", "end_of_frame", "destroy"}));
}

TEST(FrameTiming, PhysicsStepsFollowScaledTime) {
  TestScene t;
  struct Counter : Component {
    int steps = 0;
    void fixed_update() { ++steps; }
  };
  Counter& c = t.create("C").add_component<Counter>();
  t.run(60);  // one second at 60 fps
  // One second divided into steps of 0.02 s gives 50. A time scale of 0 adds none, and a scale of
  // 0.5 adds 25 for a total of 75.
  EXPECT_EQ(c.steps, 50);
  t.engine.time().set_time_scale(0);
  t.run(60);
  EXPECT_EQ(c.steps, 50);
  t.engine.time().set_time_scale(0.5);
  t.run(60);
  EXPECT_EQ(c.steps, 75);
}

TEST(SceneChange, LastRequestOfAFrameWins) {
  TestScene t;
  t.source->add("Garage");
  t.source->add("levelselecion");
  struct TwoRequests : Component {
    void update() {
      engine().load_scene("Garage");
      engine().load_scene("levelselecion");
    }
  };
  t.create("X").add_component<TwoRequests>();
  t.run(1);
  EXPECT_EQ(t.engine.active_scene_name(), "levelselecion");
  // The first request is replaced before it is carried out, so that scene is never loaded, not
  // even briefly.
  EXPECT_EQ(t.engine.loaded_count("Garage"), 0);
  EXPECT_EQ(t.engine.loaded_count("levelselecion"), 1);
  // An unknown name costs one log line and leaves the current scene active.
  t.engine.load_scene("Nowhere");
  t.run(1);
  EXPECT_EQ(t.engine.active_scene_name(), "levelselecion");
  EXPECT_EQ(t.engine.log().count("Scene 'Nowhere' cannot be loaded: it is not in the scene list"),
            1u);
}

TEST(SceneChange, OpeningASceneFromGameCodeWaitsForTheEndOfTheFrame) {
  TestScene t;
  t.source->add("Garage");
  struct Opener : Component {
    int after = 0;
    void update() {
      // Called from within a step, open_scene only files a request. Opening at once would destroy
      // the component whose update is still running.
      engine().open_scene("Garage");
      ++after;  // this component must still exist here
    }
  };
  Opener& o = t.create("X").add_component<Opener>();
  Ref<Opener> ref(o);
  t.run(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(t.engine.active_scene_name(), "Garage");
}

TEST(SceneChange, OpeningASceneWhileOneStartsIsARequest) {
  TestScene t;
  struct OpensOnCreate : Component {
    void on_create() { engine().open_scene("Test"); }
  };
  t.source->add("First", [] {
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.push_back(std::make_unique<SceneObject>("Opener"));
    roots.back()->add_component<OpensOnCreate>();
    roots.push_back(std::make_unique<SceneObject>("Second"));
    return roots;
  });
  ASSERT_TRUE(t.engine.open_scene("First"));
  // Both roots are there although the first asked for another scene while being created: the start
  // of this scene is completed, and the request waits for the next run.
  EXPECT_EQ(t.engine.active_scene()->root_count(), 2u);
  t.run(1);
  EXPECT_EQ(t.engine.active_scene_name(), "Test");
}

TEST(SceneChange, BackgroundLoadReportsProgressThenActivates) {
  TestScene t;
  t.source->add("Scene-Mobile 1");
  t.engine.set_async_load_frames(4);
  auto load = t.engine.load_scene_async("Scene-Mobile 1");
  // Set before the first frame, so the load can finish its work but not switch scenes.
  load->allow_activation = false;
  std::vector<float> progress;
  for (int i = 0; i < 6; ++i) {
    t.run(1);
    progress.push_back(load->progress());
  }
  // Loading fills progress up to 0.9 over the four frames, 0.9 / 4 = 0.225 each. It then holds at
  // 0.9 until activation is allowed.
  EXPECT_THAT(progress, ::testing::Pointwise(::testing::FloatNear(1e-6f),
                                             {0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f}));
  EXPECT_EQ(t.engine.active_scene_name(), "Test");
  load->allow_activation = true;
  t.run(1);
  EXPECT_TRUE(load->done());
  EXPECT_EQ(t.engine.active_scene_name(), "Scene-Mobile 1");
}

TEST(SceneChange, ReloadEndsTheOldSceneAndQuitIsRecorded) {
  TestScene t;
  Ref<SceneObject> old(t.create("Old"));
  t.engine.reload_scene();
  t.run(1);
  EXPECT_FALSE(old);
  // The initial load counts as well, so one reload makes two.
  EXPECT_EQ(t.engine.loaded_count("Test"), 2);
  EXPECT_FALSE(t.engine.quit_requested());
  // Quitting sets a flag and adds a timeline event; the engine object stays usable for the checks
  // after it.
  t.engine.quit();
  EXPECT_TRUE(t.engine.quit_requested());
  EXPECT_EQ(t.engine.timeline().count("quit"), 1u);
}

TEST(Preferences, WritesGoOnTheTimelineAndTheLogKeepsTimes) {
  TestScene t;
  t.run(30);
  t.engine.prefs().set_int("openlevel", 2);
  t.engine.prefs().set_float("ViewDistance", 430.0f);
  t.engine.log().info("enter");
  const auto& events = t.engine.timeline().events();
  ASSERT_GE(events.size(), 2u);
  const auto& last = events.back();
  EXPECT_EQ(last.kind, "pref");
  EXPECT_TRUE(values_equal(*last.field("key"), Value("ViewDistance")));
  EXPECT_TRUE(values_equal(*last.field("value"), Value(430.0)));
  EXPECT_EQ(t.engine.prefs().get_int("openlevel"), 2);
  // Thirty frames of 1/60 s put the line at 0.5 s.
  EXPECT_NEAR(t.engine.log().lines().back().time, 0.5, 1e-9);
  EXPECT_EQ(t.engine.log().lines().back().frame, 30);
  EXPECT_EQ(t.engine.log().count("enter"), 1u);
}

// ---- time and random ----------------------------------------------------------------------------

TEST(GameTime, ScaledAndUnscaledTime) {
  // The first 30 frames add 0.5 s to both clocks. The next 30, at half scale, add 0.5 s unscaled
  // but 0.25 s scaled, giving 1.0 and 0.75.
  TestScene t;
  t.run(30);
  t.engine.time().set_time_scale(0.5);
  t.run(30);
  EXPECT_NEAR(t.engine.time().unscaled_time(), 1.0, 1e-12);
  EXPECT_NEAR(t.engine.time().time(), 0.75, 1e-12);
  EXPECT_NEAR(t.engine.time().delta_time(), 0.5 / 60, 1e-12);
  EXPECT_EQ(t.engine.timeline().count("time_scale"), 1u);
}

TEST(Random, SameSeedSameNumbersAndRangesHold) {
  Random a(7), b(7);
  // Each draw from one generator is matched by the same draw from the other; a skipped or extra
  // call would shift the two sequences apart. The upper bound is excluded for integers but allowed
  // for floats.
  for (int i = 0; i < 1000; ++i) {
    const int x = a.range(3, 6);
    EXPECT_EQ(x, b.range(3, 6));
    EXPECT_GE(x, 3);
    EXPECT_LT(x, 6);
    const float f = a.range(-1.0f, 1.0f);
    EXPECT_EQ(f, b.range(-1.0f, 1.0f));
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  // An empty range returns its bound instead of failing.
  EXPECT_EQ(a.range(5, 5), 5);
  EXPECT_EQ(a.range(2.0f, 2.0f), 2.0f);
}

// A long run hands every line to its sink and keeps none; tests keep them by default.
TEST(DevLog, LinesGoToTheSinkAndAreKeptOnlyWhileRetained) {
  DevLog log;
  std::vector<std::string> sunk;
  log.set_sink([&](const DevLog::Line& l) { sunk.push_back(l.text); });
  log.info("kept");
  // Affects later lines only: the one already kept stays in the list.
  log.set_retain(false);
  log.error("passed on");
  EXPECT_EQ(sunk, (std::vector<std::string>{"kept", "passed on"}));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines().front().text, "kept");
  // The error count covers kept lines only, so an error logged while retention is off shows up in
  // the sink but not here.
  EXPECT_EQ(log.error_count(), 0u);
}

}  // namespace
}  // namespace engine
