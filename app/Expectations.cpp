/*
 * Turns one expectation map of a scenario file into an Expectation. read_expectation finds the
 * table entry whose subject key is present and calls its reader, which validates keys and values
 * and reports mistakes at their place in the document. The reader returns a Probe: the expected
 * text, a closure that looks at the running engine and, for some, a check against the content. The
 * closures run after their reader has returned, so they hold copies of what was read, and keep a
 * YAML node where a value must be read or an error placed later.
 */
#include <array>
#include <functional>
#include <optional>

#include "RunContext.h"
#include "StepReader.h"
#include "platform/content/AssetDb.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioService.h"
#include "platform/media/RenderSettings.h"
#include "platform/media/Renderer.h"
#include "platform/scene/Transform.h"
#include "platform/services/AdService.h"
#include "platform/services/AndroidBridge.h"
#include "platform/services/Application.h"
#include "platform/services/Input.h"
#include "platform/services/Screen.h"
#include "platform/ui/Text.h"

namespace app {

using engine::Value;
using engine::YamlDocument;
using engine::YamlNode;

namespace {

// An expectation made of how it reads and what it looks at.
class Probe : public Expectation {
 public:
  using Observe = std::function<Observation(RunContext&)>;
  using Check = std::function<void(const CheckContext&)>;

  // The check is optional and check() skips an empty one. The observe function has no default
  // because observe() calls it unconditionally, and an empty std::function would throw there.
  Probe(std::string expected, Observe observe, Check check = {})
      : expected_(std::move(expected)), observe_(std::move(observe)), check_(std::move(check)) {}

  void check(const CheckContext& context) const override {
    if (check_) check_(context);
  }
  std::string expected() const override { return expected_; }
  Observation observe(RunContext& context) const override { return observe_(context); }

 private:
  std::string expected_;
  Observe observe_;
  Check check_;
};

using ProbePtr = std::unique_ptr<Expectation>;

std::string flag(bool b) { return b ? "true" : "false"; }
// Quoting goes through Value, so a string in the expected text and the same string in an
// observation are written alike and can be compared by eye.
std::string in_quotes(const std::string& s) { return Value(s).describe(); }

// How a value reads as written in the file: 3, Dialogue, [1, 2, 3], {ref: /X}.
std::string as_written(const YamlNode& node) { return YamlDocument::flow_text(node); }

// The description of the seen value is filled in whether or not the values match, so an
// observation can be reported in both cases.
Observation equal_values(const Value& seen, const Value& want, double tolerance) {
  return {engine::values_equal(seen, want, tolerance), seen.describe()};
}

// A count of events: exactly `want` times, or at least once when no count is given.
struct Count {
  // Empty means that no count was written, which differs from zero: `count: 0` demands that the
  // event has not happened, while leaving the key out demands at least one.
  std::optional<int> want;

  static Count read(const YamlDocument& doc, const YamlNode& map) {
    const YamlNode n = map["count"];
    return {n ? std::optional<int>(read_count(doc, n)) : std::nullopt};
  }
  std::string text() const {
    if (!want) return "at least once";
    return std::to_string(*want) + (*want == 1 ? " time" : " times");
  }
  // A given count is exact, not a minimum: with `count: 2`, seeing 3 fails, while without a count
  // 3 passes. The number seen is reported either way.
  Observation observe(int seen) const {
    return {want ? seen == *want : seen > 0, std::to_string(seen)};
  }
};

// `{KEY: NAME, count: N}`: how often something of that name happened since the run started,
// read as "NOUN "NAME" VERB N times".
template <class Counter>
ProbePtr read_named_count(const YamlDocument& doc, const YamlNode& map, const char* key,
                          std::string_view what, const std::string& noun, const std::string& verb,
                          Counter counter) {
  // Besides its subject key, a named count takes only 'count'. With key "played", name Win and
  // count 2 the text reads: clip "Win" played 2 times. The log expectation passes an empty verb,
  // and the test for it below keeps a doubled space out of the text.
  doc.check_keys(map, {key, "count"}, what);
  const std::string name = doc.read_string(map[key]);
  const Count count = Count::read(doc, map);
  return std::make_unique<Probe>(
      noun + " " + in_quotes(name) + " " + (verb.empty() ? "" : verb + " ") + count.text(),
      [=](RunContext& c) { return count.observe(counter(c, name)); });
}

// The fallback applies only when the key is missing; a tolerance that is written goes through
// read_tolerance. Callers list "tolerance" among their allowed keys, otherwise check_keys would
// refuse it before this is reached.
double tolerance_or(const YamlDocument& doc, const YamlNode& map, double fallback) {
  const YamlNode n = map["tolerance"];
  return n ? read_tolerance(doc, n) : fallback;
}

// The default for fields, stored values, parameters, materials and the time scale; positions and
// rotations bring wider ones. It absorbs single-precision rounding of small numbers: 0.1 held as a
// float is off by about 1.5e-9.
constexpr double kValueTolerance = 1e-4;

// An expectation checks one subject; a second one is refused at its key.
[[noreturn]] void refuse_second_subject(const YamlDocument& doc, const YamlNode& map,
                                        std::string_view first, std::string_view second) {
  doc.fail(key_of(map, second), "an expectation checks one thing: it already has '" +
                                    std::string(first) + "', so '" + std::string(second) +
                                    "' needs a step of its own");
}

// ---- objects

ProbePtr read_object(const YamlDocument& doc, const YamlNode& map) {
  const std::string path = read_path(doc, map["object"]);
  static constexpr std::array<const char*, 6> kProperties = {
      "active", "active_self", "exists", "position", "rotation", "component"};
  const char* property = nullptr;
  // The loop goes through all the properties instead of stopping at the first, so that a second
  // one is noticed. The order is that of the table, not of the file: with both exists and active
  // given, active counts as the first and the error is placed at exists.
  for (const char* p : kProperties) {
    if (!map[p]) continue;
    if (property) refuse_second_subject(doc, map, property, p);
    property = p;
  }
  if (!property) {
    doc.fail(map,
             "an object expectation needs one of active, active_self, exists, position, "
             "rotation, or component with field and equals");
  }
  // Comparing the const char* itself with a literal would compare addresses; the string_view
  // compares the characters.
  const std::string_view p = property;
  if (p == "active" || p == "active_self") {
    doc.check_keys(map, {"object", property}, "an activity expectation");
    const bool want = doc.read_bool(map[property]);
    const bool self = p == "active_self";
    return std::make_unique<Probe>(
        path + " " + property + " " + flag(want), [=](RunContext& c) -> Observation {
          const engine::SceneObject& o = c.object(path);
          // Both keys share this closure: active_self asks for the object's own flag, active for
          // its state within the hierarchy. The flag is worked out at reading, so the closure
          // needs no string comparison.
          const bool seen = self ? o.active_self() : o.active_in_hierarchy();
          return {seen == want, flag(seen)};
        });
  }
  if (p == "exists") {
    doc.check_keys(map, {"object", "exists"}, "an existence expectation");
    const bool want = doc.read_bool(map["exists"]);
    return std::make_unique<Probe>(path + " exists " + flag(want),
                                   [=](RunContext& c) -> Observation {
                                     // Uses the list lookup because a missing object is a valid
                                     // answer here: an empty list satisfies `exists: false`. The
                                     // single lookup used by the other properties returns a
                                     // reference and so cannot express absence. Several matches
                                     // count as existing.
                                     const bool seen = !c.objects(path).empty();
                                     return {seen == want, flag(seen)};
                                   });
  }
  if (p == "position") {
    doc.check_keys(map, {"object", "position", "tolerance"}, "a position expectation");
    const glm::vec3 want = doc.read_vec3(map["position"]);
    const double tolerance = tolerance_or(doc, map, 0.001);
    return std::make_unique<Probe>(
        path + " position " + Value(want).describe() + " within " + Value(tolerance).describe(),
        [=](RunContext& c) {
          return equal_values(Value(c.object(path).transform().position()), Value(want), tolerance);
        });
  }
  if (p == "rotation") {
    doc.check_keys(map, {"object", "rotation", "tolerance"}, "a rotation expectation");
    const glm::vec3 want = doc.read_vec3(map["rotation"]);
    const double tolerance = tolerance_or(doc, map, 0.01);
    return std::make_unique<Probe>(
        path + " rotation " + Value(want).describe() + " within " + Value(tolerance).describe() +
            " degrees",
        [=](RunContext& c) -> Observation {
          // Rotations are compared by the angle between them, not angle by angle, because one
          // orientation can be written as several Euler triples. With the default tolerance a turn
          // that is 0.005 degrees off holds and one that is 0.02 off fails. The Euler angles are
          // worked out only for the message.
          const glm::quat seen = c.object(path).transform().rotation();
          const double off = engine::rotation_angle(seen, engine::euler_to_quat(want));
          // Adding zero turns a -0 angle into 0 for the message.
          const glm::vec3 angles = engine::quat_to_euler(seen) + glm::vec3(0.0f);
          return {off <= tolerance,
                  Value(angles).describe() + ", " + Value(off).describe() + " degrees away"};
        });
  }
  // Only component is left here, since the other five properties have returned above.
  constexpr std::string_view what =
      "a field expectation {object: PATH, component: TYPE, field: NAME, equals: V}";
  doc.check_keys(map, {"object", "component", "field", "equals", "tolerance"}, what);
  // The closure below captures this by reference, unlike everything else it uses, so the TypeInfo
  // has to outlive the expectation.
  const engine::TypeInfo& type = read_type(doc, map["component"]);
  const YamlNode field_node = doc.require(map, "field", what);
  // The field is resolved at reading, so an unknown name is reported before the run. Its kind then
  // decides how 'equals' is read, in the check as well as in the observation.
  const engine::Kind kind = read_field(doc, type, field_node);
  const std::string field = field_node.text();
  const YamlNode equals = doc.require(map, "equals", what);
  const double tolerance = tolerance_or(doc, map, kValueTolerance);
  return std::make_unique<Probe>(
      path + " " + type.display_name() + "." + field + " = " + as_written(equals),
      [=, &type](RunContext& c) {
        const engine::Component& component = c.component(c.object(path), type);
        const Value seen = engine::get_field(component, field);
        // The expected value is read again at each observation through the run's reader, because a
        // value such as {ref: /X} names an object of the running scene. The check passed to the
        // Probe below examines the same node with the same kind beforehand.
        Observation o = equal_values(seen, c.reader().read(equals, kind), tolerance);
        // An enumeration reads better by its value's name.
        if (const auto* number = seen.get_if<std::int64_t>(); number && kind.enumeration) {
          // The comparison above has already been made on the number; only the text of what was
          // seen is replaced. A value that is not an integer leaves get_if null and keeps its own
          // description.
          o.seen = kind.enumeration->name_of(*number);
        }
        return o;
      },
      [=](const CheckContext& c) { check_value(c, equals, kind); });
}

ProbePtr read_text(const YamlDocument& doc, const YamlNode& map) {
  constexpr std::string_view what = "a text expectation {text: PATH, equals: S}";
  doc.check_keys(map, {"text", "equals"}, what);
  const std::string path = read_path(doc, map["text"]);
  const std::string want = doc.read_string(doc.require(map, "equals", what));
  // The comparison is exact, so letter case and blanks count. The quotes make leading and trailing
  // blanks visible in both texts.
  return std::make_unique<Probe>("text of " + path + " " + in_quotes(want),
                                 [=](RunContext& c) -> Observation {
                                   const std::string& seen = c.component<engine::Text>(path).text();
                                   return {seen == want, in_quotes(seen)};
                                 });
}

// ---- stored values, scenes, time

Value preference_value(const engine::PreferenceValue& v) {
  // The generic lambda is compiled for every alternative of the variant, so a new kind of
  // preference needs a matching Value constructor or this stops compiling. Expected and stored
  // values both pass through here, which keeps their types comparable.
  return std::visit([](const auto& x) { return Value(x); }, v);
}

ProbePtr read_pref(const YamlDocument& doc, const YamlNode& map) {
  const std::string key = doc.read_string(map["pref"]);
  const YamlNode equals = map["equals"];
  const YamlNode absent = map["absent"];
  // The two answers are equal when both keys are given and also when neither is, so this one test
  // refuses both mistakes and leaves exactly one key for the code below.
  if (equals.is_defined() == absent.is_defined()) {
    doc.fail(map, "a stored-value expectation needs either 'equals: V' or 'absent: BOOL'");
  }
  if (absent) {
    doc.check_keys(map, {"pref", "absent"}, "a stored-value expectation");
    const bool want = doc.read_bool(absent);
    return std::make_unique<Probe>(
        "pref " + in_quotes(key) + " absent " + flag(want), [=](RunContext& c) -> Observation {
          // With `absent: true` this holds only when the key has no entry; with `absent: false`
          // any stored value will do, and its description is shown.
          const engine::PreferenceValue* v = c.engine().prefs().find(key);
          return {(v == nullptr) == want, v ? preference_value(*v).describe() : "absent"};
        });
  }
  doc.check_keys(map, {"pref", "equals", "tolerance"}, "a stored-value expectation");
  const Value want = preference_value(read_preference(doc, equals));
  const double tolerance = tolerance_or(doc, map, kValueTolerance);
  return std::make_unique<Probe>("pref " + in_quotes(key) + " = " + want.describe(),
                                 [=](RunContext& c) -> Observation {
                                   const engine::PreferenceValue* v = c.engine().prefs().find(key);
                                   // A key that was not stored is a failed observation of its own
                                   // and is never compared with a default, so `equals: 0` does not
                                   // hold for a missing key.
                                   if (!v) return {false, "absent"};
                                   return equal_values(preference_value(*v), want, tolerance);
                                 });
}

ProbePtr read_scene(const YamlDocument& doc, const YamlNode& map) {
  doc.check_keys(map, {"scene"}, "a scene expectation");
  const std::string want = doc.read_string(map["scene"]);
  return std::make_unique<Probe>("scene " + in_quotes(want), [=](RunContext& c) -> Observation {
    const std::string& seen = c.engine().active_scene_name();
    return {seen == want, in_quotes(seen)};
  });
}

ProbePtr read_time_scale(const YamlDocument& doc, const YamlNode& map) {
  doc.check_keys(map, {"time_scale", "tolerance"}, "a time-scale expectation");
  const double want = doc.read_float(map["time_scale"]);
  const double tolerance = tolerance_or(doc, map, kValueTolerance);
  // Both numbers are wrapped in Value to use the tolerant comparison, since a scale such as 0.3
  // has no exact binary form.
  return std::make_unique<Probe>("time scale " + Value(want).describe(), [=](RunContext& c) {
    return equal_values(Value(c.engine().time().time_scale()), Value(want), tolerance);
  });
}

// Counts loads by name, where read_scene looks only at the scene active at that moment; a scene
// that was loaded and then left can still satisfy this one.
ProbePtr read_loaded(const YamlDocument& doc, const YamlNode& map) {
  return read_named_count(
      doc, map, "loaded", "a scene-load expectation", "scene", "loaded",
      [](RunContext& c, const std::string& scene) { return c.engine().loaded_count(scene); });
}

// The answer is that of the moment of observation: `quit: false` says that no quit has been
// requested so far, not that none will follow.
ProbePtr read_quit(const YamlDocument& doc, const YamlNode& map) {
  doc.check_keys(map, {"quit"}, "a quit expectation");
  const bool want = doc.read_bool(map["quit"]);
  return std::make_unique<Probe>("quit requested " + flag(want), [=](RunContext& c) -> Observation {
    const bool seen = c.engine().quit_requested();
    return {seen == want, flag(seen)};
  });
}

// ---- sounds, log lines, animation

ProbePtr read_played(const YamlDocument& doc, const YamlNode& map) {
  return read_named_count(doc, map, "played", "a sound expectation", "clip", "played",
                          [](RunContext& c, const std::string& clip) {
                            return c.engine().service<engine::AudioService>().played_count(clip);
                          });
}

ProbePtr read_log(const YamlDocument& doc, const YamlNode& map) {
  return read_named_count(doc, map, "log", "a log expectation", "log line", "",
                          [](RunContext& c, const std::string& line) { return c.log_count(line); });
}

ProbePtr read_animator(const YamlDocument& doc, const YamlNode& map) {
  const std::string path = read_path(doc, map["animator"]);
  // The three forms are tried in the order trigger, param, state, and each allows only its own
  // keys. A map with both trigger and param therefore enters the first branch, where check_keys
  // refuses param.
  if (const YamlNode trigger = map["trigger"]) {
    doc.check_keys(map, {"animator", "trigger", "count"}, "a trigger expectation");
    const std::string name = doc.read_string(trigger);
    const Count count = Count::read(doc, map);
    return std::make_unique<Probe>(
        path + " trigger " + in_quotes(name) + " set " + count.text(), [=](RunContext& c) {
          return count.observe(c.component<engine::Animator>(path).trigger_count(name));
        });
  }
  if (const YamlNode param = map["param"]) {
    constexpr std::string_view what = "a parameter expectation {animator, param, equals}";
    doc.check_keys(map, {"animator", "param", "equals", "tolerance"}, what);
    const std::string name = doc.read_string(param);
    const YamlNode equals = doc.require(map, "equals", what);
    // The parameter's type is not known from the document, so only the shape is checked here: a
    // list or a map can be refused at once, while the scalar is interpreted without a type at each
    // observation.
    if (!equals.is_scalar()) {
      doc.fail(equals,
               "expected a bool, an int or a float, found " + YamlDocument::describe(equals));
    }
    const double tolerance = tolerance_or(doc, map, kValueTolerance);
    return std::make_unique<Probe>(
        path + " parameter " + in_quotes(name) + " = " + as_written(equals),
        [=](RunContext& c) -> Observation {
          const Value seen = c.component<engine::Animator>(path).param(name);
          // A null value marks a parameter that has not been set. It is answered before the
          // comparison, so the message says so instead of showing a null.
          if (seen.is_null()) return {false, "never set"};
          return equal_values(seen, c.reader().read_untyped(equals), tolerance);
        });
  }
  if (const YamlNode state = map["state"]) {
    doc.check_keys(map, {"animator", "layer", "state"}, "a state expectation");
    const std::string want = doc.read_string(state);
    const YamlNode layer_node = map["layer"];
    const std::int64_t layer = layer_node ? doc.read_int(layer_node) : 0;
    // The error text uses layer_node, which is present whenever this fails: without the key the
    // layer is 0 and passes. The range also makes the later narrowing to int lossless.
    if (layer < 0 || layer > 1000) {
      doc.fail(layer_node, "expected a layer from 0 to 1000, found " + layer_node.text());
    }
    return std::make_unique<Probe>(
        path + " layer " + std::to_string(layer) + " state " + in_quotes(want),
        [=](RunContext& c) -> Observation {
          const std::string& seen =
              c.component<engine::Animator>(path).current_state(static_cast<int>(layer));
          // An animator without a current state gives an empty name, written as none so that the
          // message does not show a bare pair of quotes.
          return {seen == want, seen.empty() ? "none" : in_quotes(seen)};
        });
  }
  // doc.fail does not return, which is why this function can end without a return value;
  // refuse_second_subject, declared noreturn, depends on the same behaviour.
  doc.fail(map, "an animator expectation needs 'trigger', 'param' or 'state'");
}

// ---- adverts, assets, the device

ProbePtr read_ads(const YamlDocument& doc, const YamlNode& map) {
  doc.check_keys(map, {"ads"}, "an advert expectation");
  const YamlNode ads = map["ads"];
  constexpr std::string_view what = "adverts shown {rewarded: N, interstitial: M}";
  doc.expect_map(ads, what);
  doc.check_keys(ads, {"rewarded", "interstitial"}, what);
  // An empty map is refused because it would ask for nothing, and the test in the closure would
  // then hold whatever had been shown.
  if (ads.size() == 0) doc.fail(ads, "expected 'rewarded: N', 'interstitial: M' or both");
  // The optional keeps a kind that was not mentioned apart from an expected zero: `rewarded: 0`
  // demands that no rewarded advert was shown.
  const std::optional<int> rewarded =
      ads["rewarded"] ? std::optional(read_count(doc, ads["rewarded"])) : std::nullopt;
  const std::optional<int> interstitial =
      ads["interstitial"] ? std::optional(read_count(doc, ads["interstitial"])) : std::nullopt;
  std::string expected = "adverts shown:";
  if (rewarded) expected += " rewarded " + std::to_string(*rewarded);
  if (interstitial) expected += " interstitial " + std::to_string(*interstitial);
  return std::make_unique<Probe>(expected, [=](RunContext& c) -> Observation {
    const auto& service = c.engine().service<engine::AdService>();
    // A kind that was not mentioned is passed over: {rewarded: 1} holds with 1 rewarded and 4
    // interstitial adverts. The observation still lists both totals, to help explain a failure.
    const bool held = (!rewarded || service.rewarded_shown() == *rewarded) &&
                      (!interstitial || service.interstitial_shown() == *interstitial);
    return {held, "rewarded " + std::to_string(service.rewarded_shown()) + " interstitial " +
                      std::to_string(service.interstitial_shown())};
  });
}

// The value a material field is expected to have, read by the field's kind.
Value read_material_value(const YamlDocument& doc, const std::string& field, const YamlNode& node) {
  // The kind follows from the name alone, so the name must have passed read_material_field. Every
  // name with a leading underscore is read as a colour, and whatever reaches the end of this
  // function is taken to be the texture offset.
  if (field == "color" || field.starts_with('_')) return Value(doc.read_color(node));
  // A null is allowed here and becomes an empty Value, which lets a scenario expect that a
  // material has no texture.
  if (field == "mainTexture") return node.is_null() ? Value() : Value(doc.read_string(node));
  if (!node.is_sequence() || node.size() != 2) {
    doc.fail(node, "expected an offset [x, y], found " + YamlDocument::describe(node));
  }
  return Value(engine::ValueList{Value(doc.read_float(node[0])), Value(doc.read_float(node[1]))});
}

// The `field` of a material expectation: one a material has, checked before the run.
std::string read_material_field(const YamlDocument& doc, const YamlNode& map,
                                std::string_view what) {
  const YamlNode field_node = doc.require(map, "field", what);
  std::string field = doc.read_string(field_node);
  // The size test refuses a lone underscore, while _TintColor passes. This list and the branches
  // of read_material_value belong together: a name accepted only here would be read there as an
  // offset [x, y].
  if (field != "color" && field != "mainTexture" && field != "mainTextureOffset" &&
      !(field.size() > 1 && field.starts_with('_'))) {
    doc.fail(field_node,
             "expected a material field: color, mainTexture, mainTextureOffset or a named colour "
             "such as _TintColor, found " +
                 YamlDocument::describe(field_node));
  }
  return field;
}

ProbePtr read_material(const YamlDocument& doc, const YamlNode& map) {
  constexpr std::string_view what = "a material expectation {material: NAME, field: F, equals: V}";
  doc.check_keys(map, {"material", "field", "equals", "tolerance"}, what);
  const YamlNode name_node = map["material"];
  const std::string name = doc.read_string(name_node);
  const std::string field = read_material_field(doc, map, what);
  const Value want = read_material_value(doc, field, doc.require(map, "equals", what));
  const double tolerance = tolerance_or(doc, map, kValueTolerance);
  return std::make_unique<Probe>(
      "material " + name + " " + field + " = " + want.describe(),
      [=](RunContext& c) {
        // Looks the material up by name among the assets, whereas read_renderer asks a renderer
        // for the one it draws with. The two can differ once a component has changed the
        // renderer's copy.
        return equal_values(c.engine().service<engine::AssetDb>().material_field(name, field), want,
                            tolerance);
      },
      [=](const CheckContext& c) {
        // The reader has only the document, and the assets become reachable in the check, so the
        // name is looked up here. The closure keeps name_node so that the error still points at
        // the name in the file.
        if (!c.engine.service<engine::AssetDb>().find_material(name)) {
          c.doc.fail(name_node, "no material '" + name + "' in the content's assets");
        }
      });
}

// A field of a material a renderer draws with: its own copy once a component changed it.
ProbePtr read_renderer(const YamlDocument& doc, const YamlNode& map) {
  constexpr std::string_view what =
      "a renderer expectation {renderer: PATH, material: I, field: F, equals: V}";
  doc.check_keys(map, {"renderer", "material", "field", "equals", "tolerance"}, what);
  const std::string path = read_path(doc, map["renderer"]);
  const YamlNode index_node = doc.require(map, "material", what);
  const std::int64_t index = doc.read_int(index_node);
  // Negative numbers have to be refused before the cast to size_t in the closure, where -1 would
  // turn into a huge index. Whether the renderer has that many materials is only known at
  // observation.
  if (index < 0 || index > 1000) {
    doc.fail(index_node, "expected a material index from 0 to 1000, found " +
                             YamlDocument::describe(index_node));
  }
  const std::string field = read_material_field(doc, map, what);
  const Value want = read_material_value(doc, field, doc.require(map, "equals", what));
  const double tolerance = tolerance_or(doc, map, kValueTolerance);
  return std::make_unique<Probe>(
      path + " material " + std::to_string(index) + " " + field + " = " + want.describe(),
      [=](RunContext& c) {
        const auto& renderer = c.component<engine::Renderer>(path);
        const auto material = renderer.drawn_material(static_cast<std::size_t>(index));
        // An index past the end is thrown as a problem with the step instead of being returned as
        // a failed comparison, since there is no value to show. Indices start at 0: a renderer
        // with 2 materials has 0 and 1, and asking for 2 gives "has 2 materials, so no material
        // 2".
        if (!material) {
          const std::size_t count = renderer.materials.size();
          throw StepProblem("the renderer on " + path + " has " + std::to_string(count) +
                            (count == 1 ? " material" : " materials") + ", so no material " +
                            std::to_string(index));
        }
        return equal_values(material->field(field), want, tolerance);
      });
}

ProbePtr read_sky(const YamlDocument& doc, const YamlNode& map) {
  doc.check_keys(map, {"sky"}, "a sky expectation");
  const std::string want = doc.read_string(map["sky"]);
  return std::make_unique<Probe>("sky " + in_quotes(want), [=](RunContext& c) -> Observation {
    const auto& sky = c.engine().service<engine::RenderSettings>().sky();
    // Having no sky is an ordinary failed observation, and it must be answered before the name is
    // read through the pointer.
    if (!sky) return {false, "no sky"};
    return {sky->name == want, in_quotes(sky->name)};
  });
}

ProbePtr read_screen(const YamlDocument& doc, const YamlNode& map) {
  doc.check_keys(map, {"screen"}, "a screen expectation");
  const YamlNode screen = map["screen"];
  constexpr std::string_view what =
      "the screen's state {width: W, height: H, fullscreen: B, orientation: O}";
  doc.expect_map(screen, what);
  doc.check_keys(screen, {"width", "height", "fullscreen", "orientation"}, what);
  if (screen.size() == 0) doc.fail(screen, "expected at least one of " + std::string(what));
  // Capturing by reference is fine for this helper because it is used only while the reader runs;
  // the Probe's closure below copies the results instead.
  auto read_size = [&](const char* key) -> std::optional<std::int64_t> {
    const YamlNode n = screen[key];
    if (!n) return std::nullopt;
    return doc.read_int(n);
  };
  const auto width = read_size("width");
  const auto height = read_size("height");
  std::optional<bool> fullscreen;
  if (const YamlNode n = screen["fullscreen"]) fullscreen = doc.read_bool(n);
  std::optional<engine::ScreenOrientation> orientation;
  if (const YamlNode n = screen["orientation"]) {
    orientation = engine::parse_orientation(doc.read_string(n));
    // An unknown word has to be refused here. If the empty result were kept, the closure would
    // take it to mean that no orientation was asked for, and the misspelt expectation would hold.
    if (!orientation) {
      doc.fail(n, "expected landscape-left, landscape-right, portrait or auto, found " +
                      YamlDocument::describe(n));
    }
  }
  std::string expected = "screen";
  if (width) expected += " width " + std::to_string(*width);
  if (height) expected += " height " + std::to_string(*height);
  if (fullscreen) expected += " fullscreen " + flag(*fullscreen);
  if (orientation)
    expected += " orientation " + std::string(engine::orientation_name(*orientation));
  return std::make_unique<Probe>(expected, [=](RunContext& c) -> Observation {
    const auto& s = c.engine().service<engine::Screen>();
    // Only the properties that were written take part: {width: 1280} holds at 1280 by 720 as well
    // as at 1280 by 800. The observation lists all four in either case.
    const bool held = (!width || s.width() == *width) && (!height || s.height() == *height) &&
                      (!fullscreen || s.fullscreen() == *fullscreen) &&
                      (!orientation || s.orientation() == *orientation);
    return {held, "width " + std::to_string(s.width()) + " height " + std::to_string(s.height()) +
                      " fullscreen " + flag(s.fullscreen()) + " orientation " +
                      std::string(engine::orientation_name(s.orientation()))};
  });
}

ProbePtr read_quality(const YamlDocument& doc, const YamlNode& map) {
  doc.check_keys(map, {"quality"}, "a quality expectation");
  // The wanted level stays 64 bits wide and the seen one is widened for the comparison, so a
  // number too large for an int cannot wrap round to a real level; it just never matches.
  const std::int64_t want = doc.read_int(map["quality"]);
  return std::make_unique<Probe>(
      "quality level " + std::to_string(want), [=](RunContext& c) -> Observation {
        const int seen = c.engine().service<engine::Screen>().quality_level();
        return {seen == want, std::to_string(seen)};
      });
}

ProbePtr read_cursor(const YamlDocument& doc, const YamlNode& map) {
  doc.check_keys(map, {"cursor"}, "a cursor expectation");
  const YamlNode cursor = map["cursor"];
  constexpr std::string_view what = "the cursor's state {visible: B, locked: B}";
  doc.expect_map(cursor, what);
  doc.check_keys(cursor, {"visible", "locked"}, what);
  // As with adverts and the screen, a map without conditions would hold in every state, so it is
  // refused.
  if (cursor.size() == 0) doc.fail(cursor, "expected 'visible: B', 'locked: B' or both");
  std::optional<bool> visible, locked;
  if (const YamlNode n = cursor["visible"]) visible = doc.read_bool(n);
  if (const YamlNode n = cursor["locked"]) locked = doc.read_bool(n);
  std::string expected = "cursor";
  if (visible) expected += " visible " + flag(*visible);
  if (locked) expected += " locked " + flag(*locked);
  return std::make_unique<Probe>(expected, [=](RunContext& c) -> Observation {
    const auto& input = c.engine().service<engine::Input>();
    const bool held = (!visible || input.cursor_visible() == *visible) &&
                      (!locked || input.cursor_locked() == *locked);
    return {held,
            "visible " + flag(input.cursor_visible()) + " locked " + flag(input.cursor_locked())};
  });
}

ProbePtr read_opened(const YamlDocument& doc, const YamlNode& map) {
  return read_named_count(doc, map, "opened", "an address expectation", "address", "opened",
                          [](RunContext& c, const std::string& address) {
                            return c.engine().service<engine::Application>().opened_count(address);
                          });
}

ProbePtr read_share(const YamlDocument& doc, const YamlNode& map) {
  doc.check_keys(map, {"share", "count"}, "a share expectation");
  const YamlNode share = map["share"];
  constexpr std::string_view what = "a share {subject: S, text: T}";
  doc.expect_map(share, what);
  doc.check_keys(share, {"subject", "text"}, what);
  // Either part may be left out, and then it does not narrow the count. An empty share map is not
  // refused here, unlike an empty cursor or screen map, because the count still gives the
  // expectation something to test.
  std::optional<std::string> subject, text;
  if (const YamlNode n = share["subject"]) subject = doc.read_string(n);
  if (const YamlNode n = share["text"]) text = doc.read_string(n);
  const Count count = Count::read(doc, map);
  std::string expected = "share";
  if (subject) expected += " subject " + in_quotes(*subject);
  if (text) expected += " text " + in_quotes(*text);
  return std::make_unique<Probe>(expected + " " + count.text(), [=](RunContext& c) {
    // The views are made inside the closure, from the strings it owns, and last for the call.
    // Views made in the reader would point into its local strings, which are gone by the time of
    // the observation.
    return count.observe(c.engine().service<engine::AndroidBridge>().share_count(
        subject ? std::optional<std::string_view>(*subject) : std::nullopt,
        text ? std::optional<std::string_view>(*text) : std::nullopt));
  });
}

using Reader = ProbePtr (*)(const YamlDocument&, const YamlNode&);
// Ties a subject key to its reader. A new expectation needs an entry in the table below and a
// larger array size; a size raised without an entry would leave one with null pointers, which the
// loops over the table would use.
struct Entry {
  const char* subject;
  Reader read;
  // A key of this expectation that names another's subject when it stands alone.
  const char* also = nullptr;
};

// Each expectation is told apart by the one key that names what it looks at.
constexpr std::array<Entry, 19> kExpectations = {{
    {"object", read_object},
    {"text", read_text},
    {"pref", read_pref},
    {"scene", read_scene},
    {"time_scale", read_time_scale},
    {"played", read_played},
    {"log", read_log},
    {"animator", read_animator},
    {"ads", read_ads},
    {"loaded", read_loaded},
    {"material", read_material},
    {"sky", read_sky},
    {"screen", read_screen},
    {"quality", read_quality},
    {"cursor", read_cursor},
    {"opened", read_opened},
    {"share", read_share},
    {"quit", read_quit},
    {"renderer", read_renderer, "material"},
}};

// Whether `subject` is another expectation's own key in `value`.
bool claimed_by_another(const YamlNode& value, std::string_view subject) {
  for (const Entry& e : kExpectations) {
    // In {renderer: /Bus, material: 0}, material is the index within the renderer expectation, so
    // it is claimed; in {material: Paint} there is no renderer key and it stays a subject of its
    // own.
    if (e.also && subject == e.also && value[e.subject]) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<Expectation> read_expectation(const YamlDocument& doc, const YamlNode& value) {
  doc.expect_map(value, "an expectation");
  const Entry* found = nullptr;
  // The whole table is searched even after a match, so that a map with two subjects, such as text
  // and pref, is refused instead of having one of them ignored. Claimed keys are skipped first, or
  // each renderer expectation would count as two.
  for (const Entry& e : kExpectations) {
    const YamlNode subject = value[e.subject];
    if (!subject || claimed_by_another(value, e.subject)) continue;
    if (found) refuse_second_subject(doc, value, found->subject, e.subject);
    found = &e;
  }
  if (!found) {
    std::string names;
    for (const Entry& e : kExpectations)
      names += (names.empty() ? "" : ", ") + std::string(e.subject);
    // The error is placed at the first key of the map, which is most likely the misspelt subject;
    // an empty map has no key, so the map itself is used and the message shows {}.
    const YamlNode at = value.size() ? value.entries().begin()->first : value;
    doc.fail(at, "unknown expectation " +
                     (value.size() ? "'" + value.entries().begin()->first.text() + "'" : "{}") +
                     " (expected one of: " + names + ")");
  }
  // found is set here, because doc.fail above does not return. The reader gets the whole map,
  // since it checks the remaining keys itself.
  return found->read(doc, value);
}

}  // namespace app
