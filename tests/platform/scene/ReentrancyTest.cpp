/*
 * Drives the engine through small scenes whose components change things from inside their own
 * callbacks, then checks what was notified and in what order. A Probe writes a line into the
 * fixture's event list for each callback it receives and runs the action stored under that
 * callback's name, so a test chooses where the disturbance strikes by choosing a key. Each test
 * builds a TestScene, places probes, advances frames with run or run_seconds, and counts the
 * recorded strings. Because destruction and scene changes take effect during a later frame, the
 * expected counts include notifications that still arrive between a request and its effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/Event.h"
#include "support/EngineTestSupport.h"

// Game code that changes the scene graph, the component's own life or the scheduler from
// inside a notification, a sequence step or a scheduled call. Run under the sanitizers, these
// show use of freed memory as well as wrong notifications.
namespace engine {
namespace {

using testing::note;
using testing::TestScene;

// Notes every notification as "<label>.<name>" and then runs the action set for it.
struct Probe : Component {
  using Action = std::function<void(Probe&)>;
  // Read on each fire, so a label set after the first notification would leave earlier lines under
  // "p".
  std::string label = "p";
  // Keyed by the bare notification name, without the label. The transparent comparator std::less<>
  // lets lookups use other string types without building a key.
  std::map<std::string, Action, std::less<>> actions;

  // The line is recorded before the action runs, so a notification is counted even when its action
  // ends the component. A name with no action is recorded and nothing more. The local copy of the
  // action also keeps its captures alive if the action clears or reassigns the map.
  void fire(const std::string& what) {
    note(label + "." + what);
    auto it = actions.find(what);
    if (it == actions.end()) return;
    const Action action = it->second;  // the action may replace the table
    action(*this);
  }
  void on_create() { fire("create"); }
  void on_enable() { fire("enable"); }
  void on_disable() { fire("disable"); }
  void start() { fire("start"); }
  void update() { fire("update"); }
  void late_update() { fire("late"); }
  void fixed_update() { fire("fixed"); }
  void on_gui() { fire("gui"); }
  void on_trigger_enter(Collider&) { fire("trigger"); }
  void on_destroy() { fire("destroy"); }

  // Starting this sequence fires "step" at once, inside start_sequence, since the body runs up to
  // its first co_await. After that it fires once per frame until something stops it; the loop has
  // no end of its own.
  Sequence steps() {
    while (true) {
      fire("step");
      co_await next_frame();
    }
  }
  // Records nothing when started. A "late_step" in the events therefore proves that the sequence
  // was resumed at least one frame after its start.
  Sequence after_a_frame() {
    co_await next_frame();
    fire("late_step");
  }
  // The condition is a by-value parameter, so it lives in the coroutine's own state together with
  // its captures. Freeing that state while the condition is running would free what the condition
  // is still reading.
  Sequence waits_on(std::function<bool()> condition) {
    co_await wait_until(std::move(condition));
    fire("waited");
  }
};

// Probes labelled before their first notification.
struct Added : Probe {
  // Set in the constructor because adding to an active object can send create before add_component
  // returns, too early for the caller to set a label.
  Added() { label = "added"; }
};
struct Copied : Probe {
  // The constructor sets the label because instantiate notifies the copy before handing it back.
  Copied() { label = "copy"; }
};

// The target of an event binding.
struct Target : Component {
  int hits = 0;
  void hit() { ++hits; }
};

}  // namespace

// An explicit specialization cannot stand in the unnamed namespace, as that does not enclose the
// template; hence the unnamed namespace closes above and reopens below. "Hit" is the name event
// bindings use to find the method.
template <>
const Registered Registration<Target>::registered =
    register_component<Target>("ReentrancyTarget").method("Hit", &Target::hit);

namespace {

// Compares whole strings, so counting "p.step" does not pick up "p.late_step".
long count(const std::vector<std::string>& events, const std::string& e) {
  return std::count(events.begin(), events.end(), e);
}

// Ends the whole object. The request is deferred, so the probe stays usable for the rest of the
// action that calls this.
void destroy_object(Probe& p) { p.engine().destroy(p.object()); }
// Acts on the object, which also ends the sequences of its components, unlike disabling a
// component.
void deactivate(Probe& p) { p.object().set_active(false); }
void disable(Probe& p) { p.set_enabled(false); }

struct Reentrancy : testing::NotingTest {
  // A probe whose actions are in place before its first notification.
  static Probe& probe(SceneObject& o, std::map<std::string, Probe::Action, std::less<>> actions,
                      std::string label = "p") {
    // Adding to an inactive object holds back create and enable until the label and actions are
    // set. The earlier state is restored afterwards, so an object that was inactive stays so and
    // its probe stays silent until the object is activated.
    const bool active = o.active_self();
    o.set_active(false);
    Probe& p = o.add_component<Probe>();
    p.label = std::move(label);
    p.actions = std::move(actions);
    o.set_active(active);
    return p;
  }
};

// Crosses three ways of ending with nine phases, 27 scenes in all. In each, the action strikes
// during one phase; the test then checks that the phase was not repeated, that enable and disable
// balance, and that two further frames bring nothing new.
TEST_F(Reentrancy, ComponentEndsItsOwnLifeInsideEachNotification) {
  struct Ending {
    const char* name;
    Probe::Action action;
  };
  const std::vector<Ending> endings = {
      {"destroy", destroy_object}, {"deactivate", deactivate}, {"disable", disable}};
  const std::vector<std::string> phases = {"create", "enable", "start",   "fixed", "update",
                                           "late",   "gui",    "trigger", "step"};
  for (const Ending& ending : endings) {
    for (const std::string& phase : phases) {
      SCOPED_TRACE(std::string(ending.name) + " in " + phase);
      // The event list belongs to the fixture and outlives each TestScene, so lines from the
      // previous combination must go before this one is counted.
      events.clear();
      TestScene t;
      SceneObject& volume = t.create("Volume");
      BoxCollider& box = volume.add_component<BoxCollider>();
      box.is_trigger = true;
      SceneObject& o = t.create("O");
      std::map<std::string, Probe::Action, std::less<>> actions = {{phase, ending.action}};
      // A step comes from a sequence rather than from an engine callback, so this phase needs
      // start to launch one.
      if (phase == "step") actions["start"] = [](Probe& p) { p.start_sequence(p.steps()); };
      Probe& p = probe(o, actions);
      // The plain references o and p dangle once the object is destroyed. This Ref turns empty
      // instead, which lets the hook and the checks below ask whether the object still exists.
      const Ref<SceneObject> object(o);
      t.engine.set_input_hook([object, &box] {
        if (SceneObject* target = object.get()) target->send_trigger_enter(box);
      });
      // At 0.02 s a frame matches one physics step at 50 per second, so the fixed phase is reached
      // along with the others.
      t.run(3, 0.02);
      const bool keeps_stepping = std::string(ending.name) == "disable" && phase == "step";
      if (!keeps_stepping) {
        ASSERT_EQ(count(events, "p." + phase), 1);
      }
      // An ending inside create can come before the first enable and give 0 and 0; one inside
      // update gives 1 and 1. Either way no enable is left without its disable.
      EXPECT_EQ(count(events, "p.enable"), count(events, "p.disable"));
      EXPECT_EQ(count(events, "p.destroy"), std::string(ending.name) == "destroy" ? 1 : 0);
      if (std::string(ending.name) == "destroy") {
        EXPECT_FALSE(object);
      } else if (std::string(ending.name) == "deactivate") {
        // Reading o, and p in the next branch, is valid here because these endings leave the
        // object in existence.
        EXPECT_FALSE(o.active_in_hierarchy());
      } else {
        EXPECT_FALSE(p.enabled());
      }
      events.clear();
      t.run(2, 0.02);
      for (const std::string& e : events) {
        // Disabling a component leaves its sequences running.
        if (std::string(ending.name) == "disable" && e == "p.step") continue;
        ADD_FAILURE() << e << " after the component's life ended";
      }
      EXPECT_EQ(t.engine.log().error_count(), 0u);
    }
  }
}

// Sequences and scheduled calls started in the last notifications of a component must never
// outlive it, however it ends.
TEST_F(Reentrancy, WorkStartedWhileRetiringNeverRuns) {
  // One piece of work to begin from inside a retiring hook. The invoke case captures the probe by
  // reference, so running it after the component is gone would touch freed memory.
  struct Start {
    const char* name;
    Probe::Action action;
  };
  const std::vector<Start> starts = {
      {"sequence", [](Probe& p) { p.start_sequence(p.after_a_frame()); }},
      {"invoke", [](Probe& p) { p.invoke("later", 0.01, [&p] { p.fire("late_step"); }); }},
      {"re-enable",
       [](Probe& p) {
         p.set_enabled(false);
         p.set_enabled(true);
       }},
  };
  struct End {
    const char* name;
    std::function<void(TestScene&, Probe&)> end;
  };
  const std::vector<End> ends = {
      {"object destroyed", [](TestScene& t, Probe& p) { t.engine.destroy(p.object()); }},
      {"component destroyed", [](TestScene& t, Probe& p) { t.engine.destroy(p); }},
      {"scene change", [](TestScene& t, Probe&) { t.engine.load_scene("Next"); }},
  };
  for (const char* hook : {"disable", "destroy"}) {
    for (const Start& start : starts) {
      for (const End& end : ends) {
        SCOPED_TRACE(std::string(start.name) + " in " + hook + ", " + end.name);
        events.clear();
        TestScene t;
        t.source->add("Next");
        Probe& p = probe(t.create("O"), {{hook, start.action}});
        t.run(1);
        end.end(t, p);
        t.run(4);
        EXPECT_EQ(count(events, "p.destroy"), 1);
        EXPECT_EQ(count(events, "p.late_step"), 0);
        // One update comes from the frame before the end was requested and one from the frame that
        // carries it out. A third would mean the component was revived, for example by the
        // re-enable action.
        EXPECT_EQ(count(events, "p.update"), 2);
      }
    }
  }
}

TEST_F(Reentrancy, EngineDestroyedWhileWorkWaitsFreesIt) {
  // Copies of this pointer sit in the captures of a waiting condition and two scheduled calls. Its
  // use count thus tells whether the engine freed them: back to 1 means that just this local copy
  // remains.
  auto token = std::make_shared<int>(0);
  {
    TestScene t;
    // Work begun in the destroy notification has to be released as well, although it is added
    // while the component is already being retired.
    Probe& p = probe(t.create("O"), {{"destroy", [](Probe& q) {
                                        q.start_sequence(q.after_a_frame());
                                        q.invoke("late", 1, [] {});
                                      }}});
    p.start_sequence(p.steps());
    p.start_sequence(p.after_a_frame());
    p.start_sequence(p.waits_on([token] { return false; }));
    p.invoke_repeating("tick", 0, 0.5, [token] {});
    // A delay of 100 seconds cannot elapse in two frames, so the call is still waiting when the
    // engine goes away.
    p.invoke("once", 100, [token] {});
    t.run(2);
    EXPECT_GT(token.use_count(), 1);
  }
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(Reentrancy, ConditionThatStopsItsOwnSequence) {
  TestScene t;
  Probe& p = probe(t.create("O"), {});
  SequenceHandle handle;
  bool stop_and_read = false;
  handle = p.start_sequence(p.waits_on([&handle, &stop_and_read, &p] {
    // Keeps the condition away from handle until the test allows it. The condition may be
    // evaluated before start_sequence has returned and the handle has been assigned.
    if (!stop_and_read) return false;
    handle.stop();
    // The result is true, so "waited" would be recorded if the sequence went on after its own
    // stop.
    return p.enabled();  // reads a capture after the stop
  }));
  t.run(1);
  stop_and_read = true;
  t.run(2);
  EXPECT_FALSE(handle.running());
  EXPECT_EQ(count(events, "p.waited"), 0);

  stop_and_read = false;
  // Same situation with an indirect stop: deactivating the object ends its sequences while one of
  // their conditions is being evaluated, and the capture p is read afterwards.
  handle = p.start_sequence(p.waits_on([&stop_and_read, &p] {
    if (!stop_and_read) return false;
    p.object().set_active(false);
    return p.label == "p";
  }));
  t.run(1);
  stop_and_read = true;
  t.run(2);
  EXPECT_EQ(count(events, "p.waited"), 0);
  EXPECT_EQ(t.engine.scheduler().active_count(), 0u);
}

TEST_F(Reentrancy, SequencesControllingEachOther) {
  TestScene t;
  Probe& p = probe(t.create("O"), {});
  SequenceHandle waiting = p.start_sequence(p.waits_on([] { return false; }));
  SequenceHandle looping = p.start_sequence(p.steps());
  // Set after looping has started, so the first step has already passed without an action. The
  // second step stops both handles, its own included, and starts a replacement that neither handle
  // covers. That gives two steps and one "late_step".
  p.actions["step"] = [&](Probe& q) {
    waiting.stop();
    looping.stop();
    q.start_sequence(q.after_a_frame());
  };
  t.run(3);
  EXPECT_FALSE(waiting.running());
  EXPECT_FALSE(looping.running());
  EXPECT_EQ(count(events, "p.step"), 2);
  EXPECT_EQ(count(events, "p.waited"), 0);
  EXPECT_EQ(count(events, "p.late_step"), 1);

  // Every sequence of the component, the running one included, stopped from a step.
  events.clear();
  p.actions["step"] = [](Probe& q) { q.stop_all_sequences(); };
  p.start_sequence(p.after_a_frame());
  // With the action already in place, the first step fires inside start_sequence and stops
  // everything before the handle is even returned. The sequence waiting from the line above goes
  // too, hence one step and no "late_step".
  p.start_sequence(p.steps());
  t.run(3);
  EXPECT_EQ(count(events, "p.step"), 1);
  EXPECT_EQ(count(events, "p.late_step"), 0);
  EXPECT_EQ(t.engine.scheduler().active_count(), 0u);
}

TEST_F(Reentrancy, SequenceRequestingASceneChangeEndsWithItsScene) {
  TestScene t;
  t.source->add("Next");
  // The second step requests the same scene again while the first request is pending; the old
  // scene must still be retired just once.
  Probe& p = probe(t.create("O"), {{"step", [](Probe& q) { q.engine().load_scene("Next"); }}});
  p.start_sequence(p.steps());
  t.run(3);
  EXPECT_EQ(count(events, "p.step"), 2);  // at once, and on the frame that ends the scene
  EXPECT_EQ(count(events, "p.destroy"), 1);
  EXPECT_EQ(t.engine.active_scene_name(), "Next");
  EXPECT_EQ(t.engine.scheduler().active_count(), 0u);
}

TEST_F(Reentrancy, ScheduledCallsCancellingThemselvesOrEndingTheirComponent) {
  TestScene t;
  Probe& p = probe(t.create("O"), {});
  int calls = 0;
  p.invoke_repeating("tick", 0, 0.1, [&] {
    if (++calls == 3) p.cancel_invoke("tick");
  });
  // Replaces a repeating call by a single one of the same name. The old tick runs at 0 and is
  // cancelled before its next turn at 0.1; the new one adds 100 when its 0.2 s have passed, so
  // calls ends at 1 + 100 = 101. Cancelling by name must not catch the call added afterwards.
  p.invoke("swap", 0.05, [&] {
    p.cancel_invoke("tick");
    p.invoke("tick", 0.2, [&] { calls += 100; });
  });
  t.run_seconds(1);
  EXPECT_EQ(calls, 101);
  EXPECT_FALSE(p.is_invoking("tick"));

  int after = 0;
  Probe& q = probe(t.create("Q"), {}, "q");
  q.invoke_repeating("end", 0, 0.05, [&] {
    ++after;
    // The destroy is deferred, so q can still be used on the next line. Cancelling without a name
    // then removes the very call that is executing.
    q.engine().destroy(q.object());
    q.cancel_invoke();
  });
  t.run_seconds(1);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(t.engine.scheduler().active_count(), 0u);
}

TEST_F(Reentrancy, ComponentsAddedInsideNotificationsStartOnce) {
  for (const std::string phase : {"create", "enable", "start", "fixed", "update", "gui"}) {
    SCOPED_TRACE(phase);
    events.clear();
    TestScene t;
    probe(t.create("O"), {{phase, [](Probe& p) {
                             // Update and gui come around every frame, so without this check each
                             // later frame would add another component. Looking for Added does not
                             // match the host, which is a plain Probe.
                             if (!p.get_component<Added>()) p.object().add_component<Added>();
                           }}});
    t.run(3, 0.02);
    EXPECT_EQ(count(events, "added.create"), 1);
    EXPECT_EQ(count(events, "added.enable"), 1);
    EXPECT_EQ(count(events, "added.start"), 1);
    // If no start was recorded, this is the end iterator and the order checks below fail, as no
    // position can lie behind it.
    const auto first_start = std::find(events.begin(), events.end(), "added.start");
    for (const char* call : {"added.update", "added.fixed", "added.late", "added.gui"}) {
      EXPECT_GE(count(events, call), 1) << call;
      EXPECT_LT(first_start, std::find(events.begin(), events.end(), call)) << call;
    }
  }
}

// Below 50 fps a frame holds several physics steps; a component brought to life in one of them
// starts before its first notification, whether that comes in the same step or a later one.
TEST_F(Reentrancy, ComponentBroughtToLifeInAPhysicsStepStartsBeforeItIsNotified) {
  for (const int notified_in_step : {1, 2}) {
    SCOPED_TRACE(notified_in_step);
    events.clear();
    TestScene t;
    BoxCollider& box = t.create("Volume").add_component<BoxCollider>();
    box.is_trigger = true;
    SceneObject& checkpoint = t.create("Checkpoint");
    checkpoint.set_active(false);
    probe(checkpoint, {}, "c");
    int step = 0;
    // A frame of 0.04 s holds two physics steps of 0.02 s. The first activates the checkpoint; the
    // trigger is sent in that same step or in the second, depending on the loop value. In both
    // cases start has to be slipped in before the trigger arrives.
    probe(t.create("Chain"),
          {{"fixed",
            [&](Probe&) {
              if (++step == 1) checkpoint.set_active(true);
              if (step == notified_in_step) checkpoint.send_trigger_enter(box);
            }}},
          "chain");
    t.run(1, 0.04);
    std::vector<std::string> seen;
    std::copy_if(events.begin(), events.end(), std::back_inserter(seen),
                 [](const std::string& e) { return e.rfind("c.", 0) == 0; });
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 4),
              (std::vector<std::string>{"c.create", "c.enable", "c.start", "c.trigger"}));
    EXPECT_EQ(count(events, "c.start"), 1);
  }
}

TEST_F(Reentrancy, SiblingOrderChangedDuringActivityChange) {
  // Deactivating a parent whose first child moves its sibling in front of itself.
  TestScene t;
  SceneObject& parent = t.create("P");
  SceneObject& first = parent.create_child("A");
  SceneObject& second = parent.create_child("B");
  // A walk by plain index would miss B here: after A at index 0 is handled, B moves to 0 and A to
  // 1, so index 1 yields A again and B is never disabled.
  probe(first, {{"disable", [&](Probe&) { second.set_sibling_index(0); }}}, "a");
  probe(second, {}, "b");
  t.run(1);
  parent.set_active(false);
  EXPECT_FALSE(second.active_in_hierarchy());
  EXPECT_EQ(count(events, "b.disable"), 1);
  events.clear();
  t.run(1);
  EXPECT_TRUE(events.empty());

  // A scene whose first root moves behind the second while it comes to life.
  t.source->add("Order", [] {
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.push_back(std::make_unique<SceneObject>("A"));
    roots.push_back(std::make_unique<SceneObject>("B"));
    // The roots are built outside a scene and are not notified yet, so label and actions can be
    // set after add_component without the probe helper.
    Probe& a = roots[0]->add_component<Probe>();
    a.label = "a";
    // The mirror case during activation: A moves to index 1 while the roots are brought to life,
    // which would leave B unvisited at index 0 in a walk by index.
    a.actions["enable"] = [](Probe& p) { p.object().set_sibling_index(1); };
    roots[1]->add_component<Probe>().label = "b";
    return roots;
  });
  events.clear();
  t.engine.load_scene("Order");
  t.run(1);
  EXPECT_EQ(count(events, "a.enable"), 1);
  EXPECT_EQ(count(events, "b.enable"), 1);
  ASSERT_NE(t.scene().find("B"), nullptr);
  EXPECT_TRUE(t.scene().find("B")->active_in_hierarchy());
}

// The handlers rearrange the very lists being retired: A asks for an index far past the last root,
// C leaves its parent to become a root, and B creates an object and starts a sequence in the
// ending scene. Each of the three must still be destroyed once, and B's sequence must not resume.
TEST_F(Reentrancy, SceneEndRetiresEveryObjectOnceWhateverHandlersMove) {
  TestScene t;
  t.source->add("Next");
  SceneObject& a = t.create("A");
  SceneObject& child = a.create_child("C");
  probe(a, {{"destroy", [](Probe& p) { p.object().set_sibling_index(99); }}}, "a");
  probe(child, {{"destroy", [](Probe& p) { p.object().set_parent(nullptr); }}}, "c");
  probe(t.create("B"),
        {{"destroy",
          [](Probe& p) {
            p.engine().active_scene()->create_object("Late");
            p.start_sequence(p.after_a_frame());
          }}},
        "b");
  t.run(1);
  t.engine.load_scene("Next");
  t.run(3);
  EXPECT_EQ(count(events, "a.destroy"), 1);
  EXPECT_EQ(count(events, "b.destroy"), 1);
  EXPECT_EQ(count(events, "c.destroy"), 1);
  EXPECT_EQ(count(events, "b.late_step"), 0);
  EXPECT_EQ(t.engine.scheduler().active_count(), 0u);
}

TEST_F(Reentrancy, DestroysPendingWhenTheSceneChanges) {
  TestScene t;
  t.source->add("Next", [] {
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.push_back(std::make_unique<SceneObject>("Survivor"));
    return roots;
  });
  SceneObject& a = t.create("A");
  // Requests another, delayed destroy of an object that is already being destroyed.
  probe(a, {{"destroy", [](Probe& p) { p.engine().destroy(p.object(), 0.5); }}}, "a");
  Probe& b = probe(t.create("B"), {}, "b");
  t.run(1);
  t.engine.destroy(a);
  t.engine.destroy(b);
  // B is now due twice, as a component at once and through its object after 0.1 s, with the scene
  // change on top. It may still be notified just once.
  t.engine.destroy(b.object(), 0.1);
  t.engine.load_scene("Next");
  t.run(1);
  // Long enough for the 0.1 s and 0.5 s delays to run out in the new scene, where a leftover
  // request would find its object gone.
  t.run_seconds(1);
  EXPECT_EQ(count(events, "a.destroy"), 1);
  EXPECT_EQ(count(events, "b.destroy"), 1);
  EXPECT_NE(t.scene().find("Survivor"), nullptr);
}

TEST_F(Reentrancy, CopyMadeAndDestroyedInOneFrame) {
  TestScene t;
  SceneObject original("Original");
  original.create_child("Child").add_component<Copied>();
  Ref<SceneObject> copy;
  probe(t.create("Spawner"), {{"update", [&](Probe& p) {
                                 // Asks whether the Ref was ever assigned, not whether its object
                                 // lives. Testing the object instead would make a new copy on each
                                 // update after the first one is destroyed.
                                 if (copy.was_set()) return;
                                 copy = &p.engine().instantiate(original, &p.object());
                                 // The copy stays usable until the deferred destroy is carried
                                 // out, so the lines below may still move it and start a sequence
                                 // on its child.
                                 p.engine().destroy(*copy);
                                 copy->set_sibling_index(0);
                                 Copied* c = copy->child(0).get_component<Copied>();
                                 c->start_sequence(c->steps());
                               }}});
  t.run(3);
  EXPECT_FALSE(copy);
  for (const char* e :
       {"copy.create", "copy.enable", "copy.step", "copy.disable", "copy.destroy"}) {
    EXPECT_EQ(count(events, e), 1) << e;
  }
  // Create and enable arrive while instantiating, but start waits for a later point, which the
  // copy does not live to see. The single step comes from start_sequence running the body at once.
  EXPECT_EQ(count(events, "copy.start"), 0);
  EXPECT_EQ(count(events, "copy.update"), 0);
  EXPECT_EQ(t.engine.scheduler().active_count(), 0u);
}

TEST_F(Reentrancy, ObjectCannotMoveOutOfItsSceneUnderADetachedObject) {
  TestScene t;
  auto holder = std::make_unique<SceneObject>("Detached");
  SceneObject& o = t.create("O");
  Probe& p = probe(o, {});
  p.invoke_repeating("tick", 0, 0.02, [&p] { p.fire("tick"); });
  t.run(1);
  EXPECT_THROW(o.set_parent(holder.get()), std::invalid_argument);
  // Destroys the refused parent. Had the move gone through even partly, o would be destroyed along
  // with it or left pointing at it.
  holder.reset();
  EXPECT_TRUE(o.active_in_hierarchy());
  EXPECT_EQ(o.scene(), &t.scene());
  events.clear();
  t.run(1);
  EXPECT_EQ(count(events, "p.update"), 1);
  EXPECT_EQ(count(events, "p.tick"), 1);

  // A child of a detached tree has no scene roots to move to, so it stays where it is.
  SceneObject tree("Tree");
  SceneObject& leaf = tree.create_child("Leaf");
  leaf.set_parent(nullptr);
  EXPECT_EQ(leaf.parent(), &tree);
  EXPECT_EQ(tree.child_count(), 1u);
}

// At namespace scope so that it can outlast the TestScene inside the test. Shared keeps the
// instance's memory readable after the component's life has ended.
Shared<Probe> g_kept;

TEST_F(Reentrancy, SharedInstanceAfterItsSceneEnded) {
  {
    TestScene t;
    t.source->add("Next");
    Probe& p = probe(t.create("O"), {});
    g_kept = &p;
    p.invoke_repeating("tick", 0, 0.1, [] { note("tick"); });
    t.run(1);
    t.engine.load_scene("Next");
    t.run(1);
    // Not alive, yet still reachable through the pointer: the members below can be read, object()
    // throws, and requests for new work are accepted without anything being run.
    ASSERT_FALSE(g_kept.alive());
    EXPECT_EQ(g_kept->label, "p");
    EXPECT_FALSE(g_kept->is_invoking("tick"));
    EXPECT_THROW(g_kept->object(), MissingReference);
    EXPECT_FALSE(g_kept->start_sequence(g_kept->steps()).running());
    g_kept->invoke("later", 0.1, [] { note("called"); });
    g_kept->set_enabled(false);
    events.clear();
    t.run_seconds(1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(t.engine.scheduler().active_count(), 0u);
  }
  // Even the engine that ran it is gone now.
  EXPECT_FALSE(g_kept->is_invoking("tick"));
  // Must work without an engine to ask, as the TestScene was destroyed at the end of the block.
  // The reset then gives up the last hold here rather than at program exit.
  g_kept->cancel_invoke();
  g_kept.reset();
}

TEST_F(Reentrancy, EventHandlersChangingTheEvent) {
  TestScene t;
  SceneObject& o = t.create("O");
  Target& target = o.add_component<Target>();
  Event event;
  event.set_bindings({EventBinding{Ref<Component>(target), "Hit", nullptr}});
  int old_listener = 0;
  int new_listener = 0;
  // Empties the event from within its own invocation, removing this running listener too, and adds
  // a new one. The first invoke still calls old_listener but not the new one; the second calls
  // just the new one, so both counters end at 1.
  event.add_listener([&] {
    event.remove_all_listeners();
    event.set_bindings({});
    event.add_listener([&] { ++new_listener; });
  });
  event.add_listener([&] { ++old_listener; });
  event.invoke();
  EXPECT_EQ(target.hits, 1);
  EXPECT_EQ(old_listener, 1);  // the invocation in progress runs what it started with
  event.invoke();
  EXPECT_EQ(new_listener, 1);
  EXPECT_EQ(old_listener, 1);

  // A listener that removes itself runs once; removing it again, or an unknown id, is harmless.
  Event once;
  int once_runs = 0;
  int others = 0;
  // Declared ahead of the lambda, which captures it by reference and reads the id after
  // add_listener has assigned it.
  Event::ListenerId self = 0;
  self = once.add_listener([&] {
    ++once_runs;
    once.remove_listener(self);
  });
  const Event::ListenerId other = once.add_listener([&] { ++others; });
  once.invoke();
  once.invoke();
  once.remove_listener(self);
  once.remove_listener(other + 100);
  once.invoke();
  EXPECT_EQ(once_runs, 1);
  // The other listener runs in each of the three invocations, including the first, in which its
  // neighbour removes itself before it.
  EXPECT_EQ(others, 3);
  EXPECT_EQ(once.listener_count(), 1u);

  // A destroyed target ends the invocation at the caller's step boundary.
  int after = 0;
  Event bound;
  bound.set_bindings({EventBinding{Ref<Component>(target), "Hit", nullptr}});
  bound.add_listener([&] { ++after; });
  t.engine.destroy(o);
  t.run(1);
  // The binding is called before the listeners and throws on its dead target. run_step catches
  // that, logs it under the name "click" and returns false, so the listener is not reached and
  // after stays 0.
  EXPECT_FALSE(run_step(nullptr, "click", [&] { bound.invoke(); }));
  EXPECT_EQ(after, 0);
  EXPECT_EQ(t.engine.log().count("click: destroyed Component reference"), 1u);
}

}  // namespace
}  // namespace engine
