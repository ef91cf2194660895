/*
 * Checks an animator component that records what it is told: typed named parameters, the last
 * requested state of each layer, and limb goals with weights. Most tests write through its
 * methods, or through the registered method and field names, and read back through the getters and
 * the engine's log, where a write of the wrong type leaves a line. The pass tests instead run
 * whole frames, while a probe component on the same object notes each call it gets. They run one
 * frame first and then clear the notes, so that start-up does not count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Animator.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::note;
using testing::NotingTest;
using testing::TestScene;

// The order of the members matters: the scene must exist before the reference can bind to a
// component created in it. Each test gets a fresh scene, and the object's name gives the "/Player"
// path expected in log lines. The aliases below put the same fixture under several suite names.
struct AnimatorFixture : ::testing::Test {
  TestScene t;
  Animator& animator = t.create("Player").add_component<Animator>();
};

using AnimatorTriggers = AnimatorFixture;
using AnimatorParams = AnimatorFixture;
using AnimatorStates = AnimatorFixture;

// The count goes up with each set and is not lowered by a reset, which only clears the flag.
// "Jump" is set three times with one reset between, so it counts 3 and reads true.
TEST_F(AnimatorTriggers, EverySetCountsPerName) {
  animator.set_trigger("Jump");
  animator.set_trigger("Jump");
  animator.set_trigger("Wave");
  animator.reset_trigger("Jump");
  animator.set_trigger("Jump");
  animator.reset_trigger("Wave");
  EXPECT_EQ(animator.trigger_count("Jump"), 3);
  EXPECT_EQ(animator.trigger_count("Wave"), 1);
  EXPECT_EQ(animator.trigger_count("Never"), 0);
  // A trigger reads as a bool: set or not.
  EXPECT_TRUE(animator.get_bool("Jump"));
  // "Wave" was set once and then reset: the flag is false while its count stays 1.
  EXPECT_FALSE(animator.get_bool("Wave"));
  EXPECT_TRUE(values_equal(animator.param("Wave"), Value(false)));
}

// The first write makes "Open" a bool. Setting and resetting it as a trigger are then both
// refused, each with its own log line, hence the count of 2, and the bool keeps its value.
TEST_F(AnimatorTriggers, ANameOfAnotherTypeIsNotATrigger) {
  animator.set_bool("Open", true);
  animator.set_trigger("Open");
  animator.reset_trigger("Open");
  EXPECT_EQ(animator.trigger_count("Open"), 0);
  EXPECT_TRUE(animator.get_bool("Open"));
  EXPECT_EQ(t.engine.log().count("Animator on /Player: parameter 'Open' is a bool, not a trigger"),
            2u);
}

// Disabling the component does not stop it from recording triggers and state requests.
TEST_F(AnimatorTriggers, DisabledAnimatorStillCounts) {
  animator.set_enabled(false);
  animator.set_trigger("Jump");
  animator.play("Idle");
  EXPECT_EQ(animator.trigger_count("Jump"), 1);
  EXPECT_EQ(animator.current_state(), "Idle");
}

// A parameter keeps the type of its first write; reads of another type give the default, and
// writes of another type change nothing.
TEST_F(AnimatorParams, TypeRules) {
  animator.set_integer("Lives", 3);
  animator.set_float("Speed", 2.5f);
  animator.set_bool("Grounded", true);

  // One row per parameter, with what every getter must give for it. Numbers are not converted
  // between types: "Lives" holds the int 3 yet reads 0 as a float, and "Speed" holds 2.5 yet reads
  // 0 as an int.
  struct Read {
    const char* name;
    int as_int;
    float as_float;
    bool as_bool;
    Value param;
  };
  const std::vector<Read> reads = {
      {"Lives", 3, 0.0f, false, Value(3)},
      {"Speed", 0, 2.5f, false, Value(2.5)},
      {"Grounded", 0, 0.0f, true, Value(true)},
      {"Unknown", 0, 0.0f, false, Value()},
  };
  // Called before and after the mismatched writes, so the second call proves that none of them
  // changed a value or a type.
  const auto check = [&] {
    for (const Read& r : reads) {
      EXPECT_EQ(animator.get_integer(r.name), r.as_int) << r.name;
      EXPECT_EQ(animator.get_float(r.name), r.as_float) << r.name;
      EXPECT_EQ(animator.get_bool(r.name), r.as_bool) << r.name;
      const Value p = animator.param(r.name);
      // The kind is checked apart from the value, so a parameter that came back as an equal number
      // of another kind would still fail.
      EXPECT_EQ(p.kind_name(), r.param.kind_name()) << r.name;
      EXPECT_TRUE(values_equal(p, r.param)) << r.name << ": " << p.describe();
    }
  };
  check();
  // Cleared so that the total below covers only the five refused writes. It is taken after the
  // second check(), so reads of the wrong type must log nothing.
  t.engine.log().clear();
  animator.set_float("Lives", 9.0f);
  animator.set_bool("Lives", false);
  animator.set_integer("Speed", 7);
  animator.set_integer("Grounded", 0);
  animator.set_trigger("Speed");
  check();
  EXPECT_EQ(t.engine.log().lines().size(), 5u);
  EXPECT_EQ(t.engine.log().count("Animator on /Player: parameter 'Speed' is a float, not an int"),
            1u);
  EXPECT_EQ(animator.param_type("Speed"), Animator::ParamType::Float);
  EXPECT_FALSE(animator.param_type("Unknown").has_value());
}

// Writes of the matching type replace the value and leave the log empty.
TEST_F(AnimatorParams, WritesReplaceValuesOfTheSameType) {
  animator.set_integer("Lives", 3);
  animator.set_integer("Lives", -1);
  animator.set_bool("Grounded", true);
  animator.set_bool("Grounded", false);
  EXPECT_EQ(animator.get_integer("Lives"), -1);
  EXPECT_TRUE(values_equal(animator.param("Grounded"), Value(false)));
  EXPECT_TRUE(t.engine.log().lines().empty());
}

// Mind the argument orders: play takes the layer and then the normalized time, while the
// cross-fades take the transition and then the layer. With no layer given, layer 0 is meant, so
// "Jump" replaces "Idle" there. A layer that was never used reads as an empty name.
TEST_F(AnimatorStates, LastPlayedOrCrossFadedStatePerLayer) {
  EXPECT_EQ(animator.current_state(0), "");
  animator.play("Idle");
  animator.cross_fade("Run", 0.25f, 1);
  animator.play("Wave", 2, 0.5f);
  animator.cross_fade_in_fixed_time("Jump", 0.4f);
  EXPECT_EQ(animator.current_state(0), "Jump");
  EXPECT_EQ(animator.current_state(1), "Run");
  EXPECT_EQ(animator.current_state(2), "Wave");
  EXPECT_EQ(animator.current_state(3), "");
  // A negative layer is the base layer.
  animator.play("Fall", -1);
  EXPECT_EQ(animator.current_state(0), "Fall");

  const AnimatorLayerState* run = animator.layer_state(1);
  ASSERT_NE(run, nullptr);
  EXPECT_FLOAT_EQ(run->transition, 0.25f);
  EXPECT_FALSE(run->fixed_time);
  EXPECT_FLOAT_EQ(animator.layer_state(2)->normalized_time, 0.5f);
  EXPECT_FLOAT_EQ(animator.layer_state(2)->transition, 0.0f);
  // A new request on a layer replaces its whole record: layer 1 goes from a transition of 0.25 to
  // one of 0.4 in fixed time.
  animator.cross_fade_in_fixed_time("Land", 0.4f, 1);
  EXPECT_TRUE(animator.layer_state(1)->fixed_time);
  EXPECT_FLOAT_EQ(animator.layer_state(1)->transition, 0.4f);

  // An empty state name is ignored, so the base layer keeps "Fall".
  animator.play("");
  EXPECT_EQ(animator.current_state(0), "Fall");
}

// The operations scene buttons and scenario calls reach by name.
TEST_F(AnimatorStates, RegisteredOperations) {
  // Calls by name accept an int where a float is expected, as for "Speed", and trailing arguments
  // may be left out: "Play" is called with one, two and three. The reverse conversion is refused:
  // 1.5 for an integer throws ValueError.
  call_method(animator, "SetTrigger", {Value("Jump")});
  call_method(animator, "SetBool", {Value("Open"), Value(true)});
  call_method(animator, "SetFloat", {Value("Speed"), Value(2)});
  call_method(animator, "SetInteger", {Value("Lives"), Value(4)});
  call_method(animator, "Play", {Value("Idle")});
  call_method(animator, "Play", {Value("Run"), Value(1)});
  call_method(animator, "Play", {Value("Wave"), Value(2), Value(0.5)});
  call_method(animator, "CrossFade", {Value("Walk"), Value(0.2), Value(3)});
  EXPECT_EQ(animator.trigger_count("Jump"), 1);
  EXPECT_TRUE(animator.get_bool("Open"));
  EXPECT_FLOAT_EQ(animator.get_float("Speed"), 2.0f);
  EXPECT_EQ(animator.get_integer("Lives"), 4);
  EXPECT_EQ(animator.current_state(0), "Idle");
  EXPECT_EQ(animator.current_state(1), "Run");
  EXPECT_EQ(animator.current_state(2), "Wave");
  EXPECT_EQ(animator.current_state(3), "Walk");
  EXPECT_THROW(call_method(animator, "SetInteger", {Value("Lives"), Value(1.5)}), ValueError);

  const TypeInfo* type = Registry::instance().find_type("Animator");
  ASSERT_NE(type, nullptr);
  // Scene files give only the starting parameters; the rest is run-time state.
  for (const FieldInfo& f : type->fields) {
    // The cast gives both branches of the conditional the same unsigned type as the masked flags.
    EXPECT_EQ(f.flags & State, f.name == "parameters" ? 0u : unsigned{State}) << f.name;
  }
}

// ---- starting parameters --------------------------------------------------------------------

TEST_F(AnimatorParams, StartingValuesKeepTheKindTheyAreWrittenIn) {
  // The kind of each written value fixes the parameter's type: 1.5 makes a float, true a bool, and
  // 0 an int rather than a bool.
  set_field(animator, "parameters",
            Value(ValueRecord{{"Speed", Value(1.5)}, {"Walk", Value(true)}, {"door", Value(0)}}));
  EXPECT_EQ(animator.param_type("Speed"), Animator::ParamType::Float);
  EXPECT_EQ(animator.param_type("Walk"), Animator::ParamType::Bool);
  EXPECT_EQ(animator.param_type("door"), Animator::ParamType::Int);
  EXPECT_FLOAT_EQ(animator.get_float("Speed"), 1.5f);
  EXPECT_TRUE(animator.get_bool("Walk"));
  EXPECT_EQ(animator.get_integer("door"), 0);
}

// Covers a text, an integer above the 32-bit maximum of 2147483647, a number above the largest
// float (about 3.4e38), a list in place of a number, and a value that is no record. In the first
// two "Speed" is valid by itself, so its absence afterwards shows that one bad entry keeps the
// good ones from being written too.
TEST_F(AnimatorParams, ValuesOfAnotherKindOrRangeAreRefusedWhole) {
  const Value refused[] = {
      Value(ValueRecord{{"Speed", Value(1.5)}, {"door", Value("open")}}),
      Value(ValueRecord{{"Speed", Value(1.5)}, {"door", Value(std::int64_t{3000000000})}}),
      Value(ValueRecord{{"Speed", Value(1e39)}}),
      Value(ValueRecord{{"Speed", Value(ValueList{Value(1.5)})}}),
      Value(3),
  };
  for (const Value& v : refused) {
    EXPECT_THROW(set_field(animator, "parameters", v), ValueError) << v.describe();
    EXPECT_FALSE(animator.param_type("Speed")) << v.describe() << ": nothing is written";
  }
}

// Reading the field gives every int, float and bool parameter as it now is, so a copy of the
// object carries them; a trigger is no starting value.
TEST_F(AnimatorParams, CopiesCarryTheParametersButNotTriggers) {
  animator.set_float("Speed", 2);
  animator.set_integer("Lives", 3);
  animator.set_bool("Open", true);
  animator.set_trigger("Jump");
  // The unique_ptr owns the cloned object, and the reference below points into it, so the copy
  // must live as long as the checks.
  const std::unique_ptr<SceneObject> copy = animator.object().clone();
  const Animator& a = *copy->get_component<Animator>();
  EXPECT_FLOAT_EQ(a.get_float("Speed"), 2.0f);
  EXPECT_EQ(a.get_integer("Lives"), 3);
  EXPECT_TRUE(a.get_bool("Open"));
  EXPECT_FALSE(a.param_type("Jump"));
}

// ---- limb goals and their pass --------------------------------------------------------------

using AnimatorGoals = AnimatorFixture;

// Weights are clamped when they are set: 2 becomes 1 and -1 becomes 0. NaN needs its own rule,
// because it compares false with both bounds and would pass through a plain clamp; here it must
// read as 0. A goal that was never placed sits at the origin.
TEST_F(AnimatorGoals, KeepTheirLastPositionAndAWeightWithinZeroAndOne) {
  animator.set_ik_position(AvatarIKGoal::LeftHand, {1, 2, 3});
  animator.set_ik_position_weight(AvatarIKGoal::LeftHand, 0.4f);
  animator.set_ik_position_weight(AvatarIKGoal::RightHand, 2.0f);
  animator.set_ik_position_weight(AvatarIKGoal::LeftFoot, -1.0f);
  animator.set_ik_position_weight(AvatarIKGoal::RightFoot, std::nanf(""));
  testing::expect_near(animator.ik_position(AvatarIKGoal::LeftHand), {1, 2, 3});
  EXPECT_FLOAT_EQ(animator.ik_position_weight(AvatarIKGoal::LeftHand), 0.4f);
  EXPECT_FLOAT_EQ(animator.ik_position_weight(AvatarIKGoal::RightHand), 1.0f);
  EXPECT_FLOAT_EQ(animator.ik_position_weight(AvatarIKGoal::LeftFoot), 0.0f);
  EXPECT_FLOAT_EQ(animator.ik_position_weight(AvatarIKGoal::RightFoot), 0.0f);
  testing::expect_near(animator.ik_position(AvatarIKGoal::RightFoot), {0, 0, 0});

  // By name, as scenarios and buttons reach them; a goal number that names no limb is refused.
  call_method(animator, "SetIKPosition", {Value("RightHand"), Value(glm::vec3(4, 5, 6))});
  call_method(animator, "SetIKPositionWeight", {Value("RightHand"), Value(0.5)});
  EXPECT_TRUE(values_equal(get_field(animator, "rightHandIKPosition"), Value(glm::vec3(4, 5, 6))));
  EXPECT_TRUE(values_equal(get_field(animator, "rightHandIKWeight"), Value(0.5)));
  // 0.4 has no exact float form: 0.4f widened to double is about 0.400000006. This check therefore
  // relies on the rounding being absorbed between the stored weight and the comparison, unlike 0.5
  // above, which is exact.
  EXPECT_TRUE(values_equal(get_field(animator, "leftHandIKWeight"), Value(0.4)));
  EXPECT_THROW(call_method(animator, "SetIKPositionWeight", {Value(7), Value(0.5)}), ValueError);
}

// Notes its name at each point of the frame where it is called, so the order of the notes shows
// where the animator pass falls.
struct PlacementProbe : Component {
  void start() { start_sequence(Tick()); }
  void update() { note("update"); }
  void late_update() { note("late_update"); }
  void on_animator_ik(int layer) { note("ik " + std::to_string(layer)); }
  // Waits before it notes, so starting the sequence adds nothing; each later resume adds one
  // "sequence".
  Sequence Tick() {
    for (;;) {
      co_await next_frame();
      note("sequence");
    }
  }
};

using AnimatorPass = NotingTest;

// The first frame starts the probe's sequence and is then discarded. The two frames after it must
// give the same four notes in the same order, which also rules out a pass that runs twice or skips
// a frame.
TEST_F(AnimatorPass, ComesOncePerFrameAfterTheSequencesAndBeforeTheLateCalls) {
  TestScene t;
  SceneObject& worker = t.create("Worker");
  worker.add_component<Animator>();
  worker.add_component<PlacementProbe>();
  t.run(1);
  events.clear();
  t.run(2);
  EXPECT_EQ(events, (std::vector<std::string>{"update", "sequence", "ik 0", "late_update", "update",
                                              "sequence", "ik 0", "late_update"}));
}

// Only the components of an object whose animator is in play hear it, and only while they are.
TEST_F(AnimatorPass, ReachesOnlyTheObjectsOfAnimatorsInPlay) {
  // What a case's action may touch. The animator pointer is null when the case has no animator, so
  // only cases with one may use it.
  struct Parts {
    Engine& engine;
    SceneObject& holder;
    Animator* animator;
    PlacementProbe& probe;
  };
  struct Case {
    const char* name;
    bool with_animator;
    std::function<void(Parts&)> act;
    std::size_t heard;  // of three frames
  };
  const Case cases[] = {
      {"animator in play", true, [](Parts&) {}, 3},
      {"no animator", false, [](Parts&) {}, 0},
      {"animator disabled", true, [](Parts& p) { p.animator->set_enabled(false); }, 0},
      {"animator disabled and enabled again", true,
       [](Parts& p) {
         // Both changes happen between two frames, so no pass is missed and all three are heard.
         p.animator->set_enabled(false);
         p.animator->set_enabled(true);
       },
       3},
      {"probe disabled", true, [](Parts& p) { p.probe.set_enabled(false); }, 0},
      {"object deactivated", true, [](Parts& p) { p.holder.set_active(false); }, 0},
      // Destroyed at the end of the frame: that frame's pass still reaches it.
      {"animator destroyed", true, [](Parts& p) { p.engine.destroy(*p.animator); }, 1},
  };
  // Each case builds its own scene, so a disabled or destroyed part cannot affect the next one.
  for (const Case& c : cases) {
    TestScene t;
    SceneObject& holder = t.create("Worker");
    Animator* animator = c.with_animator ? &holder.add_component<Animator>() : nullptr;
    PlacementProbe& probe = holder.add_component<PlacementProbe>();
    // An animator on another object reaches nothing here.
    t.create("Other").add_component<Animator>();
    t.run(1);
    Parts parts{t.engine, holder, animator, probe};
    c.act(parts);
    // Cleared after the action, so only the three frames that follow are counted.
    events.clear();
    t.run(3);
    // The comparison is exact: a count of 3 also shows that the second animator in the scene adds
    // no extra calls to this probe. The cast matches the signed result of std::count.
    EXPECT_EQ(std::count(events.begin(), events.end(), "ik 0"), static_cast<long>(c.heard))
        << c.name;
  }
}

}  // namespace
}  // namespace engine
