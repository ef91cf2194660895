#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/media/Animator.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

struct AnimatorFixture : ::testing::Test {
  TestScene t;
  Animator& animator = t.create("Player").add_component<Animator>();
};

using AnimatorTriggers = AnimatorFixture;
using AnimatorParams = AnimatorFixture;
using AnimatorStates = AnimatorFixture;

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
  EXPECT_FALSE(animator.get_bool("Wave"));
  EXPECT_TRUE(values_equal(animator.param("Wave"), Value(false)));
}

TEST_F(AnimatorTriggers, ANameOfAnotherTypeIsNotATrigger) {
  animator.set_bool("Open", true);
  animator.set_trigger("Open");
  animator.reset_trigger("Open");
  EXPECT_EQ(animator.trigger_count("Open"), 0);
  EXPECT_TRUE(animator.get_bool("Open"));
  EXPECT_EQ(t.engine.log().count("Animator on /Player: parameter 'Open' is a bool, not a trigger"),
            2u);
}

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
  const auto check = [&] {
    for (const Read& r : reads) {
      EXPECT_EQ(animator.get_integer(r.name), r.as_int) << r.name;
      EXPECT_EQ(animator.get_float(r.name), r.as_float) << r.name;
      EXPECT_EQ(animator.get_bool(r.name), r.as_bool) << r.name;
      const Value p = animator.param(r.name);
      EXPECT_EQ(p.kind_name(), r.param.kind_name()) << r.name;
      EXPECT_TRUE(values_equal(p, r.param)) << r.name << ": " << p.describe();
    }
  };
  check();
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

TEST_F(AnimatorParams, WritesReplaceValuesOfTheSameType) {
  animator.set_integer("Lives", 3);
  animator.set_integer("Lives", -1);
  animator.set_bool("Grounded", true);
  animator.set_bool("Grounded", false);
  EXPECT_EQ(animator.get_integer("Lives"), -1);
  EXPECT_TRUE(values_equal(animator.param("Grounded"), Value(false)));
  EXPECT_TRUE(t.engine.log().lines().empty());
}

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
  animator.cross_fade_in_fixed_time("Land", 0.4f, 1);
  EXPECT_TRUE(animator.layer_state(1)->fixed_time);
  EXPECT_FLOAT_EQ(animator.layer_state(1)->transition, 0.4f);

  animator.play("");
  EXPECT_EQ(animator.current_state(0), "Fall");
}

// The operations scene buttons and scenario calls reach by name.
TEST_F(AnimatorStates, RegisteredOperations) {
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
  for (const FieldInfo& f : type->fields) EXPECT_TRUE(f.flags & State) << f.name;
}

}  // namespace
}  // namespace engine
