/*
 * These tests run coroutine sequences and scheduled calls inside a TestScene, advancing frames by
 * hand and checking what a component recorded. Each test adds a Runner to an object, starts its
 * coroutines or registers callbacks, steps the clock, then compares labels, counters, handles or
 * the error log. A sequence runs up to its first wait as soon as it starts, so setup placed after
 * the start call can only affect later steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

struct Runner : Component {
  std::vector<std::string> steps;
  std::vector<std::int64_t> frames;
  Ref<SceneObject> missing;
  bool flag = false;

  // Pushes to both vectors together, so frames[i] is the frame on which steps[i] was recorded.
  void mark(std::string s) {
    steps.push_back(std::move(s));
    frames.push_back(engine().time().frame_count());
  }
  Sequence timed(double seconds) {
    mark("begin");
    co_await wait_seconds(seconds);
    mark("end");
  }
  // A line typed one character every `step` s: each wait follows the one before at once.
  Sequence typing(int characters, double step) {
    for (int i = 0; i < characters; ++i) co_await wait_seconds(step);
    mark("typed");
    co_await wait_seconds(0);
    co_await wait_seconds(step);
    mark("after a zero wait");
  }
  Sequence realtime(double seconds) {
    co_await wait_realtime(seconds);
    mark("real");
  }
  Sequence until_flag() {
    // The lambda reads the flag through this on each check, so a test can change it while the
    // sequence waits.
    co_await wait_until([this] { return flag; });
    mark("flag");
  }
  Sequence forever() {
    while (true) {
      co_await next_frame();
      mark("tick");
    }
  }
  Sequence uses_missing() {
    co_await next_frame();
    mark("before");
    // No test assigns this reference, so the access fails and the label after it must not be
    // recorded.
    missing->set_active(true);
    mark("after");
  }
  // Takes a pointer because the handle exists only once start_sequence has returned. The first
  // next_frame puts off the stop until the caller has assigned it; without that wait, stop would
  // act on an empty handle.
  Sequence stops_itself(SequenceHandle* self) {
    co_await next_frame();
    self->stop();
    mark("same step goes on");
    co_await next_frame();
    mark("never");
  }
};

TEST(Sequence, FirstStepRunsAtOnceAndWaitEndsOnTheExpectedFrame) {
  TestScene t;
  Runner& r = t.create("R").add_component<Runner>();
  r.start_sequence(r.timed(1.0));
  EXPECT_EQ(r.steps, (std::vector<std::string>{"begin"}));
  t.run(59);
  EXPECT_EQ(r.steps.size(), 1u);
  t.run(1);
  ASSERT_EQ(r.steps.size(), 2u);
  EXPECT_EQ(r.frames[1], 60) << "a 1 s wait at 60 fps ends on frame 60";
}

TEST(Sequence, WaitsInARowKeepTheirPaceAtAnyFrameRate) {
  // 0.05 s is not a whole number of frames at most of these rates: each wait ends up to a frame
  // late, and the next one must not add that frame to its own time.
  for (int fps : {20, 25, 30, 45, 50, 60, 120, 144, 240}) {
    SCOPED_TRACE(fps);
    TestScene t;
    Runner& r = t.create("R").add_component<Runner>();
    r.start_sequence(r.typing(40, 0.05));
    const double dt = 1.0 / fps;
    int frames = 0;
    // The cap of ten simulated seconds turns a wait that never ends into a failed assertion
    // instead of a hang.
    while (r.steps.empty() && frames < 10 * fps) {
      t.run(1, dt);
      ++frames;
    }
    ASSERT_EQ(r.steps, (std::vector<std::string>{"typed"}));
    // At 30 fps a wait is 1.5 frames. Rounding each one up to 2 would take 80 frames, or 2.67 s,
    // far outside the one-frame tolerance; carrying the remainder over gives about 60.
    EXPECT_NEAR(frames * dt, 2.0, dt + 1e-9) << "40 waits of 0.05 s end within a frame of 2 s";
    // A zero wait lasts a frame; the wait after it counts from that frame.
    const int typed_at = frames;
    while (r.steps.size() < 2 && frames < 10 * fps) {
      t.run(1, dt);
      ++frames;
    }
    // One frame for the zero wait plus the full 0.05 s: at 30 fps that is 2.5 frames, so at least
    // 3 must pass.
    EXPECT_GE((frames - typed_at) * dt, 0.05 + dt - 1e-9);
  }
}

TEST(Sequence, ScaledWaitsHoldWhileTimeIsStoppedAndRealtimeWaitsDoNot) {
  TestScene t;
  Runner& r = t.create("R").add_component<Runner>();
  r.start_sequence(r.timed(0.5));
  r.start_sequence(r.realtime(0.5));
  t.engine.time().set_time_scale(0);
  t.run_seconds(2);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"begin", "real"}));
  t.engine.time().set_time_scale(1);
  // No scaled time passed during the stop, so the full 0.5 s is still owed here.
  t.run_seconds(0.5);
  EXPECT_EQ(r.steps.back(), "end");
}

TEST(Sequence, WaitUntilIsCheckedEachFrame) {
  TestScene t;
  Runner& r = t.create("R").add_component<Runner>();
  r.start_sequence(r.until_flag());
  t.run(5);
  EXPECT_TRUE(r.steps.empty());
  r.flag = true;
  t.run(1);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"flag"}));
}

TEST(Sequence, StopsThroughHandleOnDeactivationDestroyAndSceneEnd) {
  TestScene t;
  SceneObject& o = t.create("R");
  Runner& r = o.add_component<Runner>();
  SequenceHandle h = r.start_sequence(r.forever());
  t.run(2);
  EXPECT_EQ(r.steps.size(), 2u);
  h.stop();
  EXPECT_FALSE(h.running());
  t.run(2);
  EXPECT_EQ(r.steps.size(), 2u);

  SequenceHandle h2 = r.start_sequence(r.forever());
  o.set_active(false);
  // Checked with no frame run in between, so the stop has to happen inside set_active itself.
  EXPECT_FALSE(h2.running()) << "deactivating the object stops its sequences";
  o.set_active(true);
  SequenceHandle h3 = r.start_sequence(r.forever());
  t.engine.reload_scene();
  t.run(1);
  EXPECT_FALSE(h3.running());
  EXPECT_EQ(t.engine.scheduler().active_count(), 0u);
}

TEST(Sequence, InactiveObjectCannotStartOne) {
  TestScene t;
  SceneObject& o = t.create("R");
  Runner& r = o.add_component<Runner>();
  o.set_active(false);
  EXPECT_FALSE(r.start_sequence(r.forever()).running());
  EXPECT_EQ(t.engine.log().error_count(), 1u);
}

TEST(Sequence, MissingReferenceEndsTheSequenceOnly) {
  TestScene t;
  Runner& r = t.create("R").add_component<Runner>();
  SequenceHandle bad = r.start_sequence(r.uses_missing());
  SequenceHandle good = r.start_sequence(r.forever());
  t.run(3);
  EXPECT_FALSE(bad.running());
  EXPECT_TRUE(good.running());
  EXPECT_EQ(std::count(r.steps.begin(), r.steps.end(), "after"), 0);
  // Three ticks in three frames show that the failure on the first frame did not cost the other
  // sequence its turn.
  EXPECT_EQ(std::count(r.steps.begin(), r.steps.end(), "tick"), 3);
  EXPECT_EQ(t.engine.log().error_count(), 1u);
}

TEST(Sequence, StoppingItselfFinishesTheCurrentStep) {
  TestScene t;
  Runner& r = t.create("R").add_component<Runner>();
  SequenceHandle self;
  self = r.start_sequence(r.stops_itself(&self));
  t.run(3);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"same step goes on"}));
  EXPECT_EQ(t.engine.scheduler().active_count(), 0u);
}

TEST(ScheduledCalls, OnceRepeatingAndCancel) {
  TestScene t;
  SceneObject& o = t.create("R");
  Runner& r = o.add_component<Runner>();
  int once = 0, repeats = 0;
  r.invoke("once", 0.5, [&] { ++once; });
  r.invoke_repeating("tick", 1.0, 0.25, [&] { ++repeats; });
  t.run_seconds(0.5);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeats, 0);
  o.set_active(false);  // scheduled calls keep running on an inactive object
  t.run_seconds(1.5);   // t = 2.0: calls at 1.0, 1.25, 1.5, 1.75, 2.0
  EXPECT_EQ(repeats, 5);
  EXPECT_TRUE(r.is_invoking("tick"));
  r.cancel_invoke("tick");
  EXPECT_FALSE(r.is_invoking("tick"));
  // Long enough for four more calls, at 2.25, 2.5, 2.75 and 3.0, had the cancel not worked.
  t.run_seconds(1);
  EXPECT_EQ(repeats, 5);
  EXPECT_EQ(once, 1);
}

TEST(ScheduledCalls, AnErrorEndsOneCallNotTheRepetition) {
  TestScene t;
  Runner& r = t.create("R").add_component<Runner>();
  int calls = 0;
  r.invoke_repeating("bad", 0.1, 0.1, [&] {
    // Counted before the failing access, so calls that end in an error are included: 0.1, 0.2,
    // 0.3, 0.4 and 0.5 s give five, with one logged error each.
    ++calls;
    r.missing->set_active(true);
  });
  t.run_seconds(0.5);
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(t.engine.log().error_count(), 5u);
}

}  // namespace
}  // namespace engine
