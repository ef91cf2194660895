/*
 * Reads a scenario from YAML and checks it in two stages. `parse` needs only the document: it
 * rejects unknown keys, reads each setting within its limits, then builds the steps and compares
 * their parts with one another. `check` runs later against an engine and a scene source, letting
 * each step test itself and making sure that the first scene exists. The first mistake ends either
 * stage with an exception, placed in the file wherever a node is known. The scenario shares
 * ownership of the document, which `check` still needs for its messages.
 */
#include "Scenario.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <map>
#include <string_view>

#include "StepReader.h"
#include "platform/scene/Engine.h"

namespace app {

using engine::YamlDocument;
using engine::YamlNode;

namespace {

constexpr std::string_view kWhat = "a scenario";

int read_fps(const YamlDocument& doc, const YamlNode& node) {
  // Read as 64 bits and range-checked before the cast, so a huge number is refused instead of
  // being cut down to a plausible one.
  const std::int64_t fps = doc.read_int(node);
  if (fps < 1 || fps > Scenario::kMaxFps) {
    doc.fail(node, "expected frames per second from 1 to " + std::to_string(Scenario::kMaxFps) +
                       ", found " + std::to_string(fps));
  }
  return static_cast<int>(fps);
}

int read_load_frames(const YamlDocument& doc, const YamlNode& node) {
  const std::int64_t frames = doc.read_int(node);
  if (frames < 1 || frames > Scenario::kMaxLoadFrames) {
    doc.fail(node, "expected the frames a background load takes, from 1 to " +
                       std::to_string(Scenario::kMaxLoadFrames) + ", found " +
                       std::to_string(frames));
  }
  return static_cast<int>(frames);
}

std::uint32_t read_seed(const YamlDocument& doc, const YamlNode& node) {
  const std::int64_t seed = doc.read_int(node);
  if (seed < 0 || seed > std::numeric_limits<std::uint32_t>::max()) {
    doc.fail(node, "expected a seed from 0 to 4294967295, found " + std::to_string(seed));
  }
  return static_cast<std::uint32_t>(seed);
}

// A time in seconds of run time, within what one run may last.
double read_seconds(const YamlDocument& doc, const YamlNode& node) {
  const double seconds = doc.read_float(node);
  if (seconds < 0 || seconds > Scenario::kMaxSeconds) {
    doc.fail(node, "expected seconds from 0 to " + std::to_string(int(Scenario::kMaxSeconds)) +
                       ", found " + YamlDocument::describe(node));
  }
  return seconds;
}

void read_prefs(const YamlDocument& doc, const YamlNode& node, Scenario& out) {
  // `prefs:` with nothing after it means no stored values, although a single key without a value
  // is an error in `read_preference`.
  if (node.is_null()) return;
  doc.expect_map(node, "stored values {key: value, ...}");
  for (const auto& entry : node.entries()) {
    out.prefs.emplace_back(entry.first.text(), read_preference(doc, entry.second));
  }
}

void read_ads(const YamlDocument& doc, const YamlNode& node, Scenario& out) {
  doc.expect_map(node, "the advert state {rewarded_ready: BOOL}");
  doc.check_keys(node, {"rewarded_ready"}, "the advert state");
  // Without the key, the scenario keeps its default of false.
  if (const YamlNode ready = node["rewarded_ready"]) out.rewarded_ready = doc.read_bool(ready);
}

bool is_part_name(std::string_view name) {
  // The empty name needs its own test, as `all_of` is true for an empty range. The explicit ranges
  // admit ASCII only, whatever the locale.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  });
}

Part read_part(const YamlDocument& doc, const YamlNode& node) {
  constexpr std::string_view what = "a part {name: WORD, title: TEXT}";
  doc.expect_map(node, what);
  doc.check_keys(node, {"name", "title"}, what);
  const YamlNode name = doc.require(node, "name", what);
  Part part;
  part.name = doc.read_string(name);
  // The name is typed on command lines (`demo NAME`, `play --part NAME`).
  if (!is_part_name(part.name)) {
    doc.fail(name, "expected a part name of letters, digits, '-' and '_', found " +
                       YamlDocument::describe(name));
  }
  if (const YamlNode title = node["title"]) part.title = doc.read_string(title);
  return part;
}

// Takes the keys in whatever order they are written: `at` is set aside, and exactly one other key
// must say what the step does. `{at: 2, press: A, expect: B}` fails at `expect`, naming `press` as
// the thing already there.
Step read_step(const YamlDocument& doc, const YamlNode& node) {
  doc.expect_map(node, "a step {at: SECONDS, ACTION: ...}");
  Step step;
  step.line = node.line();
  // Serves only as a mark that the step's one action, expectation or part has been found.
  const YamlNode* body = nullptr;
  for (const auto& entry : node.entries()) {
    const std::string& key = entry.first.text();
    if (key == "at") continue;
    if (body) {
      doc.fail(entry.first, "a step does one thing: it already has '" + step.kind + "', so '" +
                                key + "' needs a step of its own");
    }
    if (key == "expect") {
      step.expectation = read_expectation(doc, entry.second);
    } else if (key == "part") {
      step.part = read_part(doc, entry.second);
    } else {
      // A null result means that the name is not known, which becomes an error listing the
      // possible keys.
      step.action = read_action(doc, key, entry.second);
      if (!step.action) {
        doc.fail(entry.first, "unknown action '" + key + "' (expected one of: " + action_names() +
                                  ", expect, part)");
      }
    }
    step.kind = key;
    body = &entry.second;
  }
  // Looked up after the loop, so a mistake in the action is reported before a missing time.
  step.at = read_seconds(doc, doc.require(node, "at", "a step"));
  if (!body) doc.fail(node, "a step needs an action or an expectation besides 'at'");
  return step;
}

// Part names are unique, and parts follow each other in time as in the file: a part ends where
// the next one starts.
void check_parts(const YamlDocument& doc, const YamlNode& steps, const std::vector<Step>& read) {
  std::map<std::string, int, std::less<>> lines;  // of the parts so far, by name
  const Step* previous = nullptr;
  // Nodes and steps are walked in parallel, which relies on `parse` having added exactly one step
  // per node, in order.
  std::size_t i = 0;
  for (const auto& node : steps) {
    const Step& step = read[i++];
    if (!step.part) continue;
    const Part& part = *step.part;
    // `try_emplace` leaves an existing entry alone, so on a duplicate `it` still holds the line of
    // the first part for the message.
    if (const auto [it, first] = lines.try_emplace(part.name, step.line); !first) {
      doc.fail(node["part"]["name"], "a second part '" + part.name +
                                         "': part names are unique, and the first is at line " +
                                         std::to_string(it->second));
    }
    // Equal times are refused too, since the earlier part would have no length. Only parts are
    // compared; other steps may stand in the file out of time order.
    if (previous && step.at <= previous->at) {
      doc.fail(node["at"], "the part '" + part.name + "' must start after the part '" +
                               previous->part->name + "' before it, which starts at " +
                               engine::Value(previous->at).describe() + " s");
    }
    previous = &step;
  }
}

}  // namespace

// Tries the narrowest reading first: plain 5 is stored as an int, 5.5 as a float, and a quoted "5"
// stays text because the quoting test comes before both number parsers.
engine::PreferenceValue read_preference(const YamlDocument& doc, const YamlNode& node) {
  if (!node.is_scalar() || node.is_null()) {
    doc.fail(node,
             "expected an integer, a number or a text, found " + YamlDocument::describe(node));
  }
  const std::string& text = node.text();
  if (!YamlDocument::is_plain(node)) return text;
  std::int64_t i = 0;
  if (YamlDocument::parse_int(text, i)) {
    // A whole number such as 3000000000 is refused here rather than falling through to float,
    // where it could silently lose digits.
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) {
      doc.fail(node, "expected an integer of 32 bits (the store's int), found " + text);
    }
    return static_cast<int>(i);
  }
  double f = 0;
  if (YamlDocument::parse_float(text, f)) {
    // Checked while still a double, because converting a value outside float's range is undefined;
    // 1e39 is refused.
    if (f < -FLT_MAX || f > FLT_MAX) {
      doc.fail(node, "expected a number within the store's float range, found " + text);
    }
    return static_cast<float>(f);
  }
  return text;
}

double Scenario::run_seconds() const {
  if (run) return *run;
  // Takes the maximum rather than the last element, as steps need not be in time order: steps at 5
  // and 2 give 6 seconds, and no steps give 1. An explicit `run` is returned as it is, even if
  // later steps then lie beyond the end.
  double last = 0;
  for (const Step& s : steps) last = std::max(last, s.at);
  return last + 1;
}

// The pointers lead into `steps`, so they hold only while that vector and its elements stay in
// place.
std::vector<const Step*> Scenario::parts() const {
  std::vector<const Step*> out;
  for (const Step& s : steps) {
    if (s.part) out.push_back(&s);
  }
  return out;
}

Scenario Scenario::read_file(const std::filesystem::path& path, std::string display_name) {
  return parse(
      std::make_shared<const YamlDocument>(YamlDocument::read_file(path, std::move(display_name))));
}

Scenario Scenario::parse(std::shared_ptr<const YamlDocument> document) {
  const YamlDocument& doc = *document;
  const YamlNode& root = doc.root();
  doc.check_keys(root, {"scene", "prefs", "ads", "fps", "seed", "run", "load_frames", "steps"},
                 kWhat);
  Scenario out;
  if (const YamlNode scene = root["scene"]) {
    out.scene = doc.read_string(scene);
    if (out.scene.empty()) doc.fail(scene, "expected a scene name, found an empty text");
    // Kept so that `check` can point at the name in the file if the content has no such scene.
    out.scene_node = scene;
  }
  if (const YamlNode prefs = root["prefs"]) read_prefs(doc, prefs, out);
  if (const YamlNode ads = root["ads"]) read_ads(doc, ads, out);
  if (const YamlNode fps = root["fps"]) out.fps = read_fps(doc, fps);
  if (const YamlNode seed = root["seed"]) out.seed = read_seed(doc, seed);
  if (const YamlNode run = root["run"]) out.run = read_seconds(doc, run);
  if (const YamlNode frames = root["load_frames"]) out.load_frames = read_load_frames(doc, frames);
  // An empty `steps:` is accepted and gives a run without steps.
  if (const YamlNode steps = root["steps"]; steps && !steps.is_null()) {
    doc.expect_sequence(steps, "the steps");
    for (const auto& step : steps) out.steps.push_back(read_step(doc, step));
    // Runs after the loop because it needs the whole list, and because growing `steps` would move
    // the elements it points to.
    check_parts(doc, steps, out.steps);
  }
  // Moving the pointer leaves the document itself in place, so the references taken from it above
  // were valid throughout.
  out.doc = std::move(document);
  return out;
}

void Scenario::check(engine::Engine& engine, const engine::SceneSource& scenes) const {
  const CheckContext context{engine, *doc};
  // Steps come before the scene, so a faulty step is reported first when both are wrong.
  for (const Step& s : steps) {
    if (s.action) s.action->check(context);
    if (s.expectation) s.expectation->check(context);
  }
  if (scenes.has_scene(scene)) return;
  std::string names;
  for (const std::string& n : scenes.scene_names()) names += (names.empty() ? "" : ", ") + n;
  const std::string message =
      "no scene '" + scene + "' in the content (scenes: " + (names.empty() ? "none" : names) + ")";
  // A set node means that the file named the scene, and the error carries that place. A caller
  // that replaces `scene` must clear `scene_node` as well, or the message would point at a name
  // the file does not contain.
  if (scene_node) doc->fail(scene_node, message);
  throw BadInput(message);
}

}  // namespace app
