/*
 * Tests scenarios from their text to the running engine. The reading tests parse short texts and
 * compare errors, defaults and value types; the timing test pins how seconds become frames; the
 * others play scenarios through ScriptedRun, which offers one small scene built in code instead of
 * content files. Mistakes surface in three stages, and the tests keep them apart: while parsing,
 * in the checks before the first frame, and as a failed step during the run. The last test asks a
 * RunContext directly which vehicle gets the drive input.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include "Scenario.h"
#include "ScenarioRunner.h"
#include "platform/content/AssetDb.h"
#include "platform/motion/VehicleController.h"
#include "support/EngineTestSupport.h"
#include "support/ScenarioProbes.h"
#include "support/ScenarioText.h"

namespace app {
namespace {

using engine::LoadError;
using engine::YamlDocument;

Scenario parse(const std::string& text) { return testing::parse_scenario(text); }

// Gives the message of the parse error, or "no error" when the text is accepted, so a case that
// wrongly passes shows up in the comparison.
std::string parse_error(const std::string& text) {
  try {
    parse(text);
  } catch (const LoadError& e) {
    return e.what();
  }
  return "no error";
}

// Shared by the parsing cases and the checks made before a run, as both report in the same form.
struct BadScenario {
  const char* text;
  const char* error;  // the start of what() : FILE:LINE:COLUMN: message
};

TEST(ScenarioReading, EveryMistakeNamesItsLineAndColumn) {
  // Columns count from 1, so in "fps: 0" the value is at 6. Some cases sit just past a limit:
  // 3000000000 is over the largest 32-bit integer, 2147483647, and 1e39 is over the largest float,
  // about 3.4e38.
  const BadScenario cases[] = {
      {"sceen: Lab", "s.yaml:1:1: unknown key 'sceen' in a scenario (expected one of: scene,"},
      {"scene: [Lab]", "s.yaml:1:8: expected a text, found a list"},
      {"fps: 0", "s.yaml:1:6: expected frames per second from 1 to 1000, found 0"},
      {"fps: 2.5", "s.yaml:1:6: expected an integer, found '2.5'"},
      {"seed: -1", "s.yaml:1:7: expected a seed from 0 to 4294967295, found -1"},
      {"run: 5000", "s.yaml:1:6: expected seconds from 0 to 3600, found '5000'"},
      {"load_frames: 0",
       "s.yaml:1:14: expected the frames a background load takes, from 1 to 3600000, found 0"},
      {"load_frames: 3600001", "s.yaml:1:14: expected the frames a background load takes"},
      {"load_frames: 1.5", "s.yaml:1:14: expected an integer, found '1.5'"},
      {"ads: {ready: true}", "s.yaml:1:7: unknown key 'ready' in the advert state"},
      {"prefs: {coins: [1]}", "s.yaml:1:16: expected an integer, a number or a text, found a list"},
      {"prefs: {coins: 3000000000}", "s.yaml:1:16: expected an integer of 32 bits"},
      {"prefs: {coins: 1e39}", "s.yaml:1:16: expected a number within the store's float range"},
      {"steps: {at: 1}", "s.yaml:1:8: expected the steps (a list), found a map"},
      {"steps:\n  - {press: /A}", "s.yaml:2:5: a step needs 'at'"},
      {"steps:\n  - {at: soon, press: /A}", "s.yaml:2:10: expected a number, found 'soon'"},
      {"steps:\n  - {at: -1, press: /A}", "s.yaml:2:10: expected seconds from 0 to 3600"},
      {"steps:\n  - {at: 1}", "s.yaml:2:5: a step needs an action or an expectation"},
      {"steps:\n  - {at: 1, press: /A, hide: /B}",
       "s.yaml:2:24: a step does one thing: it already has 'press', so 'hide' needs a step"},
      {"steps:\n  - {at: 1, jump: /A}",
       "s.yaml:2:13: unknown action 'jump' (expected one of: press, down, up, key_down,"},
      {"steps:\n  - {at: 1, press: Canvas/Start}",
       "s.yaml:2:20: expected an absolute object path such as /Canvas/HUD, found 'Canvas/Start'"},
      {"steps:\n  - {at: 1, key_down: Shift}",
       "s.yaml:2:23: expected a key \"0\"..\"9\", \"A\"..\"Z\" or \"Escape\", found 'Shift'"},
      {"steps:\n  - {at: 1, key_up: a}", "s.yaml:2:21: expected a key"},
      {"steps:\n  - {at: 1, move: {object: /A, to: [1, 2]}}",
       "s.yaml:2:36: expected [x, y, z] (3 numbers), found a list of 2"},
      {"steps:\n  - {at: 1, walk: {object: /A, to: [1, 2, 3]}}",
       "s.yaml:2:19: a walk {object: PATH, to: [x, y, z], speed: S} needs 'speed'"},
      {"steps:\n  - {at: 1, walk: {object: /A, to: [1, 2, 3], speed: -1}}",
       "s.yaml:2:54: expected a speed of 0 or more"},
      {"steps:\n  - {at: 1, toggle: {object: /A, on: maybe}}",
       "s.yaml:2:38: expected true or false, found 'maybe'"},
      {"steps:\n  - {at: 1, drive: {gas: 1}}", "s.yaml:2:21: unknown key 'gas' in a drive"},
      {"steps:\n  - {at: 1, reward_complete: false}", "s.yaml:2:30: expected true"},
      {"steps:\n  - {at: 1, call: {object: /A, component: Nothing, method: Go}}",
       "s.yaml:2:43: unknown component type 'Nothing'"},
      {"steps:\n  - {at: 1, set: {object: /A, component: Text, field: txt, value: x}}",
       "s.yaml:2:55: unknown field 'txt' of Text (fields: enabled, text)"},
      {"steps:\n  - {at: 1, expect: {colour: red}}",
       "s.yaml:2:22: unknown expectation 'colour' (expected one of: object, text, pref,"},
      {"steps:\n  - {at: 1, expect: {scene: A, quit: true}}",
       "s.yaml:2:32: an expectation checks one thing: it already has 'scene'"},
      {"steps:\n  - {at: 1, expect: {object: /A, active: true, exists: true}}",
       "s.yaml:2:48: an expectation checks one thing: it already has 'active'"},
      {"steps:\n  - {at: 1, expect: {object: /A}}", "s.yaml:2:21: an object expectation needs"},
      {"steps:\n  - {at: 1, expect: {object: /A, active: true, tolerance: 1}}",
       "s.yaml:2:48: unknown key 'tolerance' in an activity expectation"},
      {"steps:\n  - {at: 1, expect: {played: Click, count: -1}}",
       "s.yaml:2:44: expected a count of times (0 or more)"},
      {"steps:\n  - {at: 1, expect: {pref: coins}}",
       "s.yaml:2:21: a stored-value expectation needs either 'equals: V' or 'absent: BOOL'"},
      {"steps:\n  - {at: 1, expect: {animator: /A, layer: 0}}",
       "s.yaml:2:21: an animator expectation needs 'trigger', 'param' or 'state'"},
      {"steps:\n  - {at: 1, expect: {screen: {orientation: sideways}}}",
       "s.yaml:2:44: expected landscape-left, landscape-right, portrait or auto"},
      {"steps:\n  - {at: 1, expect: {material: M, field: shine, equals: 1}}",
       "s.yaml:2:42: expected a material field: color, mainTexture, mainTextureOffset"},
      {"steps:\n  - {at: 1, expect: {material: M, field: color, equals: [1, 0]}}",
       "s.yaml:2:57: expected a colour [r, g, b, a] (4 numbers)"},
      {"steps:\n  - {at: 1, expect: {ads: {}}}",
       "s.yaml:2:27: expected 'rewarded: N', 'interstitial: M' or both"},
  };
  for (const BadScenario& c : cases) {
    const std::string error = parse_error(c.text);
    // True only if the message starts with the expected text, so long lists of allowed names can
    // be cut short in the cases.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n  gave: " << error;
  }
}

TEST(ScenarioReading, DefaultsAndTheRunsLength) {
  // An empty map is a valid scenario, in which everything has its default.
  const Scenario empty = parse("{}");
  EXPECT_EQ(empty.scene, "Splash");
  EXPECT_EQ(empty.fps, 60);
  EXPECT_EQ(empty.seed, 1u);
  EXPECT_EQ(empty.load_frames, 5);
  EXPECT_EQ(parse("load_frames: 12").load_frames, 12);
  EXPECT_FALSE(empty.rewarded_ready);
  // Without steps and without a given length, a run lasts 1 s.
  EXPECT_DOUBLE_EQ(empty.run_seconds(), 1.0);

  const Scenario steps = parse(
      "steps:\n  - {at: 4, show: /A}\n  - {at: 2.5, hide: /A}\n  - at: 3\n    expect: {quit: "
      "false}");
  ASSERT_EQ(steps.steps.size(), 3u);
  EXPECT_DOUBLE_EQ(steps.run_seconds(), 5.0) << "1 s after the latest step, not the last written";
  // Steps stay in the order written, not sorted by time: index 2 is the one at 3 s, though the
  // first is at 4 s. Its line is where the step begins, not the line of its expectation.
  EXPECT_EQ(steps.steps[2].line, 4);
  EXPECT_EQ(steps.steps[2].kind, "expect");
  // A given length wins even when a step comes later than the run's end.
  EXPECT_DOUBLE_EQ(parse("run: 2\nsteps:\n  - {at: 4, show: /A}").run_seconds(), 2.0);
}

// Plain digits, with or without a sign, make an integer; a decimal point or an exponent makes a
// float; quotes make a text whatever is inside. There is no boolean type, so true is stored as the
// text "true".
TEST(ScenarioReading, StoredValuesTakeTheTypeTheirTextShows) {
  const Scenario s =
      parse("prefs: {a: 1, b: -7, c: 1.0, d: 1e3, e: '1', f: abc, g: true, h: \"2.5\", i: +4}");
  const std::vector<std::pair<std::string, engine::PreferenceValue>> expected = {
      {"a", 1},     {"b", -7},     {"c", 1.0f},  {"d", 1000.0f}, {"e", "1"},
      {"f", "abc"}, {"g", "true"}, {"h", "2.5"}, {"i", 4},
  };
  // Both lists are indexed together below, so the test stops if their lengths differ.
  ASSERT_EQ(s.prefs.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // The values keep the order in which they are written.
    EXPECT_EQ(s.prefs[i].first, expected[i].first);
    // The failure message names the type too, because an integer and a text of the same digits can
    // look alike when printed.
    EXPECT_TRUE(engine::same_preference(s.prefs[i].second, expected[i].second))
        << expected[i].first << " read as " << engine::describe_preference(s.prefs[i].second)
        << " (" << engine::preference_type_name(engine::preference_type(s.prefs[i].second)) << ")";
  }
}

// A step waits for the first frame at or after its time, which rounds up, while a run ends on the
// last frame at or before its time, which rounds down. At 60 fps 0.49 s is 29.4 frames, giving 30
// and 29.
TEST(RunTiming, StepsAndTheRunsEndFallOnFrameStarts) {
  struct Case {
    double seconds;
    int fps;
    // 64 bits leave ample room; the largest case here is 3600 s * 1000 fps = 3600000 frames.
    std::int64_t first, last;
  };
  // Where seconds times rate is a whole number, both columns agree. For 1.0 / 60 and 0.1 the
  // stored double is not exact, so a rounding error must not push the result to a neighbouring
  // frame. 0.0167 s is 1.002 frames, truly past frame 1, and so gives 2.
  const Case cases[] = {
      {0, 60, 0, 0},
      {0.5, 60, 30, 30},
      {0.49, 60, 30, 29},
      {0.51, 60, 31, 30},
      {1.0 / 60, 60, 1, 1},
      {0.0167, 60, 2, 1},
      {1, 30, 30, 30},
      {0.999, 60, 60, 59},
      {30, 60, 1800, 1800},
      {0.1, 1000, 100, 100},
      {3600, 1000, 3600000, 3600000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScenarioRunner::first_frame_at(c.seconds, c.fps), c.first)
        << c.seconds << " s at " << c.fps << " fps";
    EXPECT_EQ(ScenarioRunner::last_frame_of(c.seconds, c.fps), c.last)
        << c.seconds << " s at " << c.fps << " fps";
  }
}

// A run on scenes built in C++, its output kept.
struct ScriptedRun {
  // Offers a single scene, Lab, with one root object, Probe. The function builds the objects anew
  // whenever it is called, since the scene takes ownership of them.
  ScriptedRun() : scenes(std::make_shared<engine::testing::FunctionSceneSource>()) {
    scenes->add("Lab", [] {
      std::vector<std::unique_ptr<engine::SceneObject>> roots;
      roots.push_back(std::make_unique<engine::SceneObject>("Probe"));
      // The only component given to the object, which is what the checks on other component types
      // rely on.
      roots.back()->add_component<testing_support::ScenarioProbe>();
      return roots;
    });
  }
  // Parses and plays the text, and may throw a LoadError from either stage. Engine and scenario
  // are members, so a test can still look at the scene after the run has ended.
  RunResult play(const std::string& text) {
    scenario = parse(text);
    RunOutput output(out, false);
    ScenarioRunner runner(engine, scenes, scenario, output);
    return runner.run();
  }
  // Plays the text and gives the message of the error that stopped it, or "no error" if it ran. A
  // step that fails during the run is counted in the result and does not show here.
  std::string check_error(const std::string& text) {
    try {
      play(text);
    } catch (const LoadError& e) {
      return e.what();
    }
    return "no error";
  }

  // Declared first and so destroyed last, after the other members.
  engine::Engine engine;
  std::shared_ptr<engine::testing::FunctionSceneSource> scenes;
  Scenario scenario;
  std::ostringstream out;
};

// These texts parse, and their mistakes show only against component types, assets or the list of
// scenes. The probe was given no Animator, Renderer or Slider, so the errors come from what the
// types declare and not from the object.
TEST(RunChecks, ValuesOfDeclaredKindsAreCheckedBeforeTheFirstFrame) {
  const BadScenario cases[] = {
      {"scene: Lab\nsteps:\n  - {at: 1, call: {object: /Probe, component: Animator, method: "
       "Jump}}",
       "s.yaml:3:65: unknown operation 'Jump' of Animator (operations: SetTrigger,"},
      {"scene: Lab\nsteps:\n  - {at: 1, call: {object: /Probe, component: Animator, method: "
       "SetFloat, args: [speed, fast]}}",
       "s.yaml:3:89: expected a number, found 'fast'"},
      {"scene: Lab\nsteps:\n  - {at: 1, call: {object: /Probe, component: Animator, method: "
       "SetFloat, args: [speed]}}",
       "s.yaml:3:81: expected arguments that fit SetFloat(string, float), given 1"},
      {"scene: Lab\nsteps:\n  - {at: 1, set: {object: /Probe, component: Renderer, field: "
       "materials, value: [Gold]}}",
       "s.yaml:3:82: no material 'Gold' in assets.yaml"},
      {"scene: Lab\nsteps:\n  - {at: 1, expect: {object: /Probe, component: Slider, field: "
       "value, equals: [1]}}",
       "s.yaml:3:79: expected a number, found a list"},
      {"scene: Lab\nsteps:\n  - {at: 1, expect: {material: Gold, field: color, equals: [1, 1, "
       "1, 1]}}",
       "s.yaml:3:32: no material 'Gold' in the content's assets"},
      {"scene: Elsewhere", "s.yaml:1:8: no scene 'Elsewhere' in the content (scenes: Lab)"},
  };
  for (const BadScenario& c : cases) {
    // A new engine for every case, so the load count below speaks of this text alone.
    ScriptedRun run;
    const std::string error = run.check_error(c.text);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << "\n  gave: " << error;
    // Zero loads show that the mistake was found before the scene was entered, not at the step's
    // time of 1 s.
    EXPECT_EQ(run.engine.loaded_count("Lab"), 0) << "the run must not start: " << c.text;
  }
}

TEST(RunSettings, TheSeedDecidesTheRandomNumbers) {
  // Plays a run with this seed in an engine of its own, has the probe draw a number at the first
  // frame, and reads it from the scene that is still active afterwards.
  const auto roll = [](int seed) {
    ScriptedRun run;
    run.play("scene: Lab\nseed: " + std::to_string(seed) +
             "\nsteps:\n  - {at: 0, call: {object: /Probe, component: ScenarioProbe, method: "
             "Roll}}");
    return run.engine.active_scene()
        ->root(0)
        .get_component<testing_support::ScenarioProbe>()
        ->value;
  };
  // A generator seeded alike must give the same first number, so this also fails if something else
  // in the run draws before the probe does.
  engine::Random seven(7);
  EXPECT_EQ(roll(7), seven.range(0, 1000000));
  // Two separate engines give the same number, so nothing outside the seed has a part in it.
  EXPECT_EQ(roll(7), roll(7));
  // The numbers follow from the seeds, so this cannot fail by chance from one test run to the
  // next.
  EXPECT_NE(roll(7), roll(8));
}

TEST(RunChecks, ReferencesWaitForTheScene) {
  ScriptedRun run;
  const RunResult result = run.play(
      "scene: Lab\nsteps:\n  - {at: 0, set: {object: /Probe, component: WalkToTarget, field: "
      "target, value: {ref: /Probe}}}");
  EXPECT_EQ(result.failed, 1) << "the path resolves at run time, where the object lacks the type";
  EXPECT_NE(run.out.str().find("s.yaml:3: set failed: /Probe has no WalkToTarget component"),
            std::string::npos)
      << run.out.str();
}

// The vehicle the drive input goes to, by where the player tags are.
TEST(DriveInput, GoesToTheTaggedVehicleElseTheOnlyOne) {
  struct Car {
    const char* name;
    // The tag goes on a child and never on the car itself, so the choice has to take account of
    // what a vehicle holds.
    const char* tag_on_child;  // null: no child
    bool active;
  };
  struct Case {
    std::vector<Car> cars;
    const char* chosen;  // null: none
  };
  // Either tag, Player or PlayerVehicle, decides between two cars. Inactive cars do not count,
  // tagged or not: with A inactive, B is the only one left and is chosen. "Untagged" is no player
  // tag, and two cars without one give none rather than a guess.
  const Case cases[] = {
      {{{"A", nullptr, true}}, "A"},
      {{{"A", nullptr, false}}, nullptr},
      {{{"A", nullptr, true}, {"B", nullptr, true}}, nullptr},
      {{{"A", nullptr, true}, {"B", "Player", true}}, "B"},
      {{{"A", "PlayerVehicle", true}, {"B", nullptr, true}}, "A"},
      {{{"A", "Player", false}, {"B", nullptr, true}}, "B"},
      {{{"A", "Untagged", true}, {"B", "Untagged", true}}, nullptr},
  };
  for (const Case& c : cases) {
    // A new scene for each case, so cars from an earlier one cannot be found.
    engine::testing::TestScene t;
    for (const Car& car : c.cars) {
      engine::SceneObject& o = t.create(car.name);
      o.add_component<engine::VehicleController>();
      if (car.tag_on_child) o.create_child("Seat").set_tag(car.tag_on_child);
      // Set last, once the vehicle and its tagged child are in place, so an inactive car still
      // holds the tag it is meant to be tested with.
      o.set_active(car.active);
    }
    // The context needs a document even though no step is played; an empty one will do, and the
    // function beside it drops messages.
    const YamlDocument doc = YamlDocument::parse("{}", "s.yaml");
    RunContext context(t.engine, doc, [](const std::string&) {});
    engine::VehicleController* chosen = context.player_vehicle();
    const std::string label =
        std::to_string(c.cars.size()) + " cars, expecting " + (c.chosen ? c.chosen : "none");
    if (!c.chosen) {
      EXPECT_EQ(chosen, nullptr) << label;
    } else {
      // Stops before the pointer is used, as player_vehicle returns null when it finds no clear
      // choice.
      ASSERT_NE(chosen, nullptr) << label;
      EXPECT_EQ(chosen->object().name(), c.chosen) << label;
    }
  }
}

}  // namespace
}  // namespace app
