#include <gtest/gtest.h>

#include "platform/scene/Event.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

enum class Mode : std::int32_t { onFoot = 0, onRide = 1 };
static const bool mode_registration =
    register_enum<Mode>("TestMode", {{"onFoot", 0}, {"onRide", 1}});

struct Task {
  using engine_record = void;
  std::string ObjectiveName;
  float ObjectiveTime = 0;
};
static const auto task_registration = register_record<Task>("TestTask")
                                          .field("ObjectiveName", &Task::ObjectiveName)
                                          .field("ObjectiveTime", &Task::ObjectiveTime);

struct Target : Component {
  int hits = 0;
  std::string last;
  void Hit() { ++hits; }
  void Say(std::string s) { last = std::move(s); }
  static int Twice(int x) { return 2 * x; }
};

struct Session : Component {
  Mode PlayerStartState = Mode::onFoot;
  std::vector<Task> objectives;
  Ref<Target> target;
  int LevelNumber = 0;
  float ratio = 0;
  Event onDone;
  void SetLevel(int n, float r) {
    LevelNumber = n;
    ratio = r;
  }
};

static const auto target_registration = register_component<Target>("TestTarget")
                                            .method("Hit", &Target::Hit)
                                            .method("Say", &Target::Say)
                                            .method("Twice", &Target::Twice);
static const auto session_registration =
    register_component<Session>("TestSession")
        .field("PlayerStartState", &Session::PlayerStartState, Private)
        .field("objectives", &Session::objectives, Private)
        .field("target", &Session::target)
        .field("LevelNumber", &Session::LevelNumber, Private)
        .field("ratio", &Session::ratio)
        .field("onDone", &Session::onDone)
        .method("SetLevel", &Session::SetLevel);

TEST(Registry, DescribesTypesFieldsAndOperations) {
  const TypeInfo* type = Registry::instance().find_type("TestSession");
  ASSERT_NE(type, nullptr);
  const FieldInfo* state = type->find_field("PlayerStartState");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->flags, Private);
  EXPECT_EQ(state->kind.describe(), "TestMode (onFoot, onRide)");
  EXPECT_EQ(type->find_field("objectives")->kind.describe(), "list of TestTask record");
  EXPECT_EQ(type->find_field("target")->kind.describe(), "TestTarget component {ref: PATH}");
  const auto ops = type->find_methods("SetLevel");
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0]->params.size(), 2u);
  EXPECT_EQ(ops[0]->params[1].tag, Kind::Float);
  EXPECT_TRUE(Registry::instance().find_type("TestTarget")->find_methods("Twice")[0]->is_static);
}

TEST(Registry, SetsAndReadsFieldsByName) {
  TestScene t;
  SceneObject& o = t.create("O");
  Session& s = o.add_component<Session>();
  Target& target = t.create("T").add_component<Target>();

  set_field(s, "PlayerStartState", Value("onRide"));
  EXPECT_EQ(s.PlayerStartState, Mode::onRide);
  set_field(s, "PlayerStartState", Value(0));
  EXPECT_EQ(s.PlayerStartState, Mode::onFoot);
  set_field(s, "ratio", Value(2));  // an integer is accepted where a float is expected
  EXPECT_FLOAT_EQ(s.ratio, 2.0f);
  set_field(s, "objectives",
            Value(ValueList{Value(
                ValueRecord{{"ObjectiveName", Value("Park")}, {"ObjectiveTime", Value(60.0)}})}));
  ASSERT_EQ(s.objectives.size(), 1u);
  EXPECT_EQ(s.objectives[0].ObjectiveName, "Park");
  // A component field accepts the object alone and takes its component of that type.
  set_field(s, "target", Value(Ref<SceneObject>(target.object())));
  EXPECT_EQ(s.target.get(), &target);
  EXPECT_TRUE(values_equal(get_field(s, "target"), Value(Ref<Component>(target))));
  set_field(s, "enabled", Value(false));
  EXPECT_FALSE(s.enabled());
}

TEST(Registry, RejectsWhatDoesNotFitWithAReadableMessage) {
  TestScene t;
  Session& s = t.create("O").add_component<Session>();
  SceneObject& plain = t.create("Plain");
  struct Case {
    const char* field;
    Value value;
    const char* message;
  };
  const Case cases[] = {
      {"LevelNumber", Value("three"), "expected int, found string \"three\""},
      {"LevelNumber", Value(1.5), "expected int, found float 1.5"},
      {"LevelNumber", Value(std::int64_t{1} << 40), "out of range"},
      {"PlayerStartState", Value("flying"), "expected TestMode (onFoot, onRide), found \"flying\""},
      {"target", Value(Ref<SceneObject>(plain)), "/Plain has no TestTarget component"},
      {"nothing", Value(1), "TestSession has no field 'nothing'"},
      {"objectives", Value(ValueList{Value(ValueRecord{{"Bogus", Value(1)}})}),
       "TestTask has no field 'Bogus'"},
  };
  for (const Case& c : cases) {
    try {
      set_field(s, c.field, c.value);
      ADD_FAILURE() << c.field << " accepted " << c.value.describe();
    } catch (const ValueError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.field << ": " << e.what();
    }
  }
}

TEST(Registry, CallsOperationsAndBindings) {
  TestScene t;
  Session& s = t.create("S").add_component<Session>();
  Target& target = t.create("T").add_component<Target>();
  call_method(s, "SetLevel", {Value(3), Value(0.5)});
  EXPECT_EQ(s.LevelNumber, 3);
  EXPECT_TRUE(values_equal(call_method(target, "Twice", {Value(21)}), Value(42)));
  EXPECT_THROW(call_method(s, "SetLevel", {Value(3)}), ValueError);
  EXPECT_THROW(call_method(s, "Nope", {}), ValueError);

  s.onDone.set_bindings(
      {EventBinding{Ref<Component>(target), "Hit", nullptr},
       EventBinding{Ref<Component>(target), "Say", std::make_shared<Value>(Value("hello"))}});
  int runtime = 0;
  s.onDone.add_listener([&] { ++runtime; });
  s.onDone.invoke();
  EXPECT_EQ(target.hits, 1);
  EXPECT_EQ(target.last, "hello");
  EXPECT_EQ(runtime, 1);
}

}  // namespace
}  // namespace engine
