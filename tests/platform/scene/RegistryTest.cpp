/*
 * Exercises reading, writing and calling C++ members by name through the type registry. Four small
 * types are registered by static initialisers under names that begin with Test, and the first
 * tests look them up in the shared Registry::instance() or reach them through set_field, get_field
 * and call_method. The tests about repeated names build a Registry of their own, so the duplicates
 * they add never reach the shared one, which the last test expects to hold no conflicts.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <set>

#include "platform/scene/Event.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

using testing::TestScene;

enum class Mode : std::int32_t { onFoot = 0, onRide = 1 };

// Plain data with no Component base: it is registered as a record, and Session holds its values in
// a list.
struct Task {
  using engine_record = void;
  std::string ObjectiveName;
  float ObjectiveTime = 0;
};

// Serves both as the object of a component reference and as the receiver of calls made by name;
// hits and last show afterwards which calls arrived and with what argument.
struct Target : Component {
  int hits = 0;
  std::string last;
  void Hit() { ++hits; }
  void Say(std::string s) { last = std::move(s); }
  // Needs no instance, yet a test calls it through a component like the other methods; the
  // registry marks the difference with is_static.
  static int Twice(int x) { return 2 * x; }
};

// Has a field for each conversion under test: enumeration, list of records, component reference,
// integer, float and event.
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

}  // namespace

// The numbers repeat the enumerators' own values and must stay in step with them, since a field
// can be set by either name or number. Descriptions and error messages use the registered name
// TestMode, not Mode.
template <>
const Registered Registration<Mode>::registered = register_enum<Mode>("TestMode", {{"onFoot", 0},
                                                                                   {"onRide", 1}});
template <>
const Registered Registration<Task>::registered = register_record<Task>("TestTask")
                                                      .field("ObjectiveName", &Task::ObjectiveName)
                                                      .field("ObjectiveTime", &Task::ObjectiveTime);
template <>
const Registered Registration<Target>::registered = register_component<Target>("TestTarget")
                                                        .method("Hit", &Target::Hit)
                                                        .method("Say", &Target::Say)
                                                        .method("Twice", &Target::Twice);
// Private is a flag kept with the field's description. It does not block set_field: the tests
// write PlayerStartState, objectives and LevelNumber through it.
template <>
const Registered Registration<Session>::registered =
    register_component<Session>("TestSession")
        .field("PlayerStartState", &Session::PlayerStartState, Private)
        .field("objectives", &Session::objectives, Private)
        .field("target", &Session::target)
        .field("LevelNumber", &Session::LevelNumber, Private)
        .field("ratio", &Session::ratio)
        .field("onDone", &Session::onDone)
        .method("SetLevel", &Session::SetLevel);

namespace {

TEST(Registry, DescribesTypesFieldsAndOperations) {
  const TypeInfo* type = Registry::instance().find_type("TestSession");
  ASSERT_NE(type, nullptr);
  const FieldInfo* state = type->find_field("PlayerStartState");
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->flags, Private);
  EXPECT_EQ(state->kind.describe(), "TestMode (onFoot, onRide)");
  // A list is described by its element's registered name, so this also depends on Task being
  // registered.
  EXPECT_EQ(type->find_field("objectives")->kind.describe(), "list of TestTask record");
  EXPECT_EQ(type->find_field("target")->kind.describe(), "TestTarget component {ref: PATH}");
  // The lookup gives a collection, so the size is asserted before the first entry is used.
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

  // An enumeration takes the name of a value or its number: "onRide" stores 1, and the number 0
  // then brings back onFoot.
  set_field(s, "PlayerStartState", Value("onRide"));
  EXPECT_EQ(s.PlayerStartState, Mode::onRide);
  set_field(s, "PlayerStartState", Value(0));
  EXPECT_EQ(s.PlayerStartState, Mode::onFoot);
  set_field(s, "ratio", Value(2));  // an integer is accepted where a float is expected
  EXPECT_FLOAT_EQ(s.ratio, 2.0f);
  // A list of records is built from nested values, and each record's entries are matched to the
  // registered fields by name.
  set_field(s, "objectives",
            Value(ValueList{Value(
                ValueRecord{{"ObjectiveName", Value("Park")}, {"ObjectiveTime", Value(60.0)}})}));
  ASSERT_EQ(s.objectives.size(), 1u);
  EXPECT_EQ(s.objectives[0].ObjectiveName, "Park");
  // A component field accepts the object alone and takes its component of that type.
  set_field(s, "target", Value(Ref<SceneObject>(target.object())));
  EXPECT_EQ(s.target.get(), &target);
  // Reading gives a reference to the component, not to the object that was assigned.
  EXPECT_TRUE(values_equal(get_field(s, "target"), Value(Ref<Component>(target))));
  // Session registers no field called enabled, so this name must be found beyond its own list,
  // among what components share.
  set_field(s, "enabled", Value(false));
  EXPECT_FALSE(s.enabled());
}

TEST(Registry, RejectsWhatDoesNotFitWithAReadableMessage) {
  TestScene t;
  Session& s = t.create("O").add_component<Session>();
  SceneObject& plain = t.create("Plain");
  // The message is only a fragment to look for, so the wording around it may change without
  // breaking the case.
  struct Case {
    const char* field;
    Value value;
    const char* message;
  };
  // Conversion to int is strict: 1.5 is refused rather than cut to 1, and 1 << 40 (1099511627776)
  // is refused because a 32-bit int ends at 2147483647. The last case shows that an error inside a
  // list element names the record type, not Session.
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
      // Reached only when set_field did not throw. It records a failure without leaving the test,
      // so the remaining cases still run.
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
  // The values are matched to the parameters by position: 3 becomes n and 0.5 becomes r.
  call_method(s, "SetLevel", {Value(3), Value(0.5)});
  EXPECT_EQ(s.LevelNumber, 3);
  EXPECT_TRUE(values_equal(call_method(target, "Twice", {Value(21)}), Value(42)));
  // SetLevel takes two parameters, so one argument is an error and no default is filled in.
  EXPECT_THROW(call_method(s, "SetLevel", {Value(3)}), ValueError);
  EXPECT_THROW(call_method(s, "Nope", {}), ValueError);

  // A binding names its method as text and carries its argument with it: a null pointer for Hit,
  // which takes none, and a stored value for Say.
  s.onDone.set_bindings(
      {EventBinding{Ref<Component>(target), "Hit", nullptr},
       EventBinding{Ref<Component>(target), "Say", std::make_shared<Value>(Value("hello"))}});
  int runtime = 0;
  // Listeners added in code live beside the bindings, so one invoke reaches all three receivers
  // once.
  s.onDone.add_listener([&] { ++runtime; });
  s.onDone.invoke();
  EXPECT_EQ(target.hits, 1);
  EXPECT_EQ(target.last, "hello");
  EXPECT_EQ(runtime, 1);
}

// Works for TypeInfo, EnumInfo and RecordInfo alike because each has name and cpp_name; everything
// else keeps its default.
template <class Info>
Info named(const std::string& name, const std::string& cpp_name) {
  Info info;
  info.name = name;
  info.cpp_name = cpp_name;
  return info;
}

// A second C++ type under a taken name is recorded with both types, in an order that does not
// depend on which registered first; each further one beside the name's first type.
TEST(Registry, RecordsEachSecondTypeUnderATakenName) {
  using Add = std::function<void(Registry&, const std::string& name, const std::string& cpp)>;
  // A deque keeps the addresses of its elements when emplace_back adds more, where a vector could
  // move them and leave those pointers dangling.
  std::deque<TypeInfo> types;  // the registry keeps pointers to component types
  // One adding function for each kind, so the same sequence and the same expectations run over all
  // three. The text is also the start of the expected message.
  const std::pair<std::string, Add> kinds[] = {
      {"component type",
       [&](Registry& r, const std::string& name, const std::string& cpp) {
         r.add_type(types.emplace_back(named<TypeInfo>(name, cpp)));
       }},
      {"enumeration", [](Registry& r, const std::string& name,
                         const std::string& cpp) { r.add_enum(named<EnumInfo>(name, cpp)); }},
      {"record", [](Registry& r, const std::string& name,
                    const std::string& cpp) { r.add_record(named<RecordInfo>(name, cpp)); }},
  };
  for (const auto& [what, add] : kinds) {
    const std::string twice = what + " 'Door' is registered twice: by ";
    for (const bool garage_first : {true, false}) {
      // Registering garage::Door, Door, yard::Door gives "Door and by garage::Door" and
      // "garage::Door and by yard::Door". With the first two swapped the first message is the
      // same, but the second names Door, which then came first.
      const std::set<std::string> expected = {
          twice + "Door and by garage::Door",
          twice + (garage_first ? "garage::Door" : "Door") + " and by yard::Door"};
      Registry registry;
      add(registry, "Door", garage_first ? "garage::Door" : "Door");
      // A name used once must add nothing to the conflicts.
      add(registry, "Gate", "Gate");
      add(registry, "Door", garage_first ? "Door" : "garage::Door");
      add(registry, "Door", "yard::Door");
      EXPECT_EQ(registry.conflicts(), expected) << what;
    }
  }
}

TEST(Registry, LookupsKeepTheFirstTypeOfAName) {
  Registry registry;
  TypeInfo first = named<TypeInfo>("Door", "Door");
  TypeInfo second = named<TypeInfo>("Door", "garage::Door");
  registry.add_type(first);
  registry.add_type(second);
  // Compares addresses, as both entries have the same name: the later one must not replace the
  // earlier.
  EXPECT_EQ(registry.find_type("Door"), &first);
}

// Components, enumerations and records have names of their own.
TEST(Registry, OneNameMayNameAComponentAnEnumerationAndARecord) {
  // The C++ names differ here, so a conflict would be reported if the three kinds shared one set
  // of names.
  Registry registry;
  TypeInfo type = named<TypeInfo>("Door", "Door");
  registry.add_type(type);
  registry.add_enum(named<EnumInfo>("Door", "DoorState"));
  registry.add_record(named<RecordInfo>("Door", "DoorPlan"));
  EXPECT_TRUE(registry.conflicts().empty());
  EXPECT_EQ(registry.find_type("Door"), &type);
}

// Every registration linked into the tests, the engine's own included, holds its name alone.
TEST(Registry, TheLinkedRegistrationsHoldTheirNamesAlone) {
  // Comparing with an empty set, rather than testing empty(), makes a failure print the
  // conflicting names.
  EXPECT_EQ(Registry::instance().conflicts(), std::set<std::string>{});
}

}  // namespace
}  // namespace engine
