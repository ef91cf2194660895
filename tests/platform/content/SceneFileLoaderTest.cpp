/*
 * Checks scene loading from two sides: malformed content must be refused with an exact position
 * and message, and well-formed content must produce the expected objects, fields and bindings. A
 * probe component and its two helper types are registered during static initialisation, so YAML
 * text can name them by the time a test runs. Small text builders fix the line and column of the
 * value under test, and one parameterised test writes each bad case to a scratch directory, loads
 * it and compares the outcome as a single string. The fixture tests open the harbour scene afresh,
 * look objects up by path, and compare what the probe recorded in events with the expected order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/AssetDb.h"
#include "platform/content/ContentDirectory.h"
#include "platform/content/SceneFileLoader.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/media/LensFlare.h"
#include "platform/media/Light.h"
#include "platform/media/ParticleEffect.h"
#include "platform/media/Renderer.h"
#include "platform/motion/NavAgent.h"
#include "platform/motion/VehicleController.h"
#include "platform/motion/WalkToTarget.h"
#include "platform/motion/WaypointNavigation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Assets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/EngineTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::expect_near;
using testing::note;
using testing::NotingTest;

// Storm skips to 5, so its number differs from its position in the list, which is 2. A reader that
// mixed up the two would not produce the Storm that HarbourTest expects.
enum class Weather { Calm, Breezy, Storm = 5 };

// A nested record, used by the probe both singly and in a list. Its registration lists name before
// minutes, and the UnknownRecordField case expects the loader's message to name the fields in that
// same order.
struct Stop {
  using engine_record = void;
  std::string name;
  int minutes = 0;
};

// A component with a field of every kind a scene file can write, and operations for bindings.
class LoaderProbe : public Component {
 public:
  // These defaults differ from the values HarbourTest expects on /Harbour Master (true, 3, 2 and
  // so on), so a field that the loader silently skipped would fail there instead of passing by
  // luck.
  bool flag = false;
  int count = 0;
  float weight = 0;
  std::string label;
  glm::vec3 offset{0.0f};
  glm::vec4 tint{0.0f};
  Weather weather = Weather::Calm;
  std::vector<float> levels;
  Stop stop;
  std::vector<Stop> stops;
  Ref<SceneObject> target;
  // Stays null on /Harbour Master while target beside it is set, which shows that an empty
  // reference is accepted and does not pick up its neighbour's object.
  Ref<SceneObject> spare;
  Ref<Camera> camera;
  // Typed by the base class, so a reference has to accept a derived component. The bad cases cover
  // the reverse: Camera is refused as not being a Collider, and /Boat is refused for having none.
  Ref<Collider> collider;
  // Written as a plain {ref: PATH} to an object, but what it yields is that object's transform, as
  // HarbourTest checks against /Quay/Bollard.
  PlacementRef anchor;
  std::shared_ptr<Template> prefab;
  std::shared_ptr<AudioClip> clip;
  std::shared_ptr<Material> material;
  std::shared_ptr<Sprite> icon;
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Mesh> mesh;
  std::vector<Ref<SceneObject>> crew;
  // Registered as Private. The loader must treat it as an unknown field and leave it out of the
  // list of fields it offers.
  int secret = 0;
  // Registered as State. Unlike a private field it is recognised by name, but it is refused with
  // its own message about run-time state.
  int ticks = 0;

  // The path goes into the record so that one list shows the order across several objects.
  // CreationAndEnableRunInFileOrder compares that list exactly, so an extra note in these hooks
  // would break it.
  void on_create() { note("create " + object().path()); }
  void on_enable() { note("enable " + object().path()); }

  void Note(std::string text) { note("Note " + text); }
  // Leaves no note, so its effect has to be read from count. A binding test that looks only at
  // events does not see this call.
  void Add(int amount) { count += amount; }
  // Dereferences its argument, so a binding to this operation must supply an object that resolves.
  void Pick(Ref<SceneObject> picked) { note("Pick " + picked->path()); }
  void SetFlag(bool on) { note(std::string("SetFlag ") + (on ? "true" : "false")); }
  // Cast to int to keep the recorded text short: 7.0 is noted as "Scale 7", where std::to_string
  // on the float would give "Scale 7.000000". A fraction is dropped.
  void Scale(float factor) { note("Scale " + std::to_string(static_cast<int>(factor))); }
  void Ping() { note("Ping"); }
  // Takes two parameters on purpose. A binding carries at most one argument, so the
  // OperationOfTwoParameters case expects this operation to be refused with its signature spelled
  // out as Move(float, float).
  void Move(float x, float y) { offset = {x, y, 0}; }
};

}  // namespace

// Explicit specialisations must be defined in a namespace that encloses the template, so the
// unnamed namespace is closed before these three and reopened after them. They initialise in the
// order written, which registers Weather and Stop before the component whose fields use them. The
// numbers here repeat the enum's values by hand and must be kept in step with it.
template <>
const Registered Registration<Weather>::registered =
    register_enum<Weather>("Weather", {{"Calm", 0}, {"Breezy", 1}, {"Storm", 5}});
// The strings are the keys a scene file writes. They are separate from the C++ member names, so
// renaming a member does not rename its key.
template <>
const Registered Registration<Stop>::registered =
    register_record<Stop>("Stop").field("name", &Stop::name).field("minutes", &Stop::minutes);
// The order of these calls shows up in expected messages: fields are listed as in kProbeFields,
// and operations as "Note, Add, Pick, SetFlag, Scale, Ping, Move". Adding, removing or moving an
// entry means updating that constant or the UnknownOperation case as well.
template <>
const Registered Registration<LoaderProbe>::registered =
    register_component<LoaderProbe>("LoaderProbe")
        .field("flag", &LoaderProbe::flag)
        .field("count", &LoaderProbe::count)
        .field("weight", &LoaderProbe::weight)
        .field("label", &LoaderProbe::label)
        .field("offset", &LoaderProbe::offset)
        .field("tint", &LoaderProbe::tint)
        .field("weather", &LoaderProbe::weather)
        .field("levels", &LoaderProbe::levels)
        .field("stop", &LoaderProbe::stop)
        .field("stops", &LoaderProbe::stops)
        .field("target", &LoaderProbe::target)
        .field("spare", &LoaderProbe::spare)
        .field("camera", &LoaderProbe::camera)
        .field("collider", &LoaderProbe::collider)
        .field("anchor", &LoaderProbe::anchor)
        .field("prefab", &LoaderProbe::prefab)
        .field("clip", &LoaderProbe::clip)
        .field("material", &LoaderProbe::material)
        .field("icon", &LoaderProbe::icon)
        .field("texture", &LoaderProbe::texture)
        .field("mesh", &LoaderProbe::mesh)
        .field("crew", &LoaderProbe::crew)
        .field("secret", &LoaderProbe::secret, Private)
        .field("ticks", &LoaderProbe::ticks, State)
        .method("Note", &LoaderProbe::Note)
        .method("Add", &LoaderProbe::Add)
        .method("Pick", &LoaderProbe::Pick)
        .method("SetFlag", &LoaderProbe::SetFlag)
        .method("Scale", &LoaderProbe::Scale)
        .method("Ping", &LoaderProbe::Ping)
        .method("Move", &LoaderProbe::Move);

namespace {

// Found relative to this source file through __FILE__, so the fixtures are read from the source
// tree and need no copying beside the test binary. The tree must therefore still be in place when
// the tests run.
const fs::path kHarbour = fs::path(__FILE__).parent_path() / "fixtures" / "harbour";

// ---- files that do not meet the contract ----------------------------------------------------

// A content directory written for one case under the test run's scratch folder.
class ScratchContent {
 public:
  // The name becomes part of the scratch folder's name, so two cases that share a name would ask
  // for the same folder name.
  explicit ScratchContent(const std::string& name) : dir_("loader-" + name), root_(dir_.path()) {
    // write() does not create folders, so those that the cases write into are made here.
    // assets.yaml sits directly in the root and needs none.
    fs::create_directories(root_ / "scenes");
    fs::create_directories(root_ / "templates");
  }
  // Opening the stream truncates an existing file, which lets a case replace a default written
  // earlier. Binary mode keeps "\n" as one byte on every platform, so the text on disk is exactly
  // the text given. The stream is a temporary, so the file is flushed and closed when the
  // statement ends, before a loader opens it.
  void write(const std::string& relative, const std::string& text) const {
    std::ofstream(root_ / relative, std::ios::binary) << text;
  }
  const fs::path& root() const { return root_; }

 private:
  // Must stay declared before root_, because members are initialised in declaration order and
  // root_ is computed from dir_.path().
  testing::TempDir dir_;
  fs::path root_;
};

// One row of kBadFiles. Rows are filled by position, so the order of these members is part of the
// table's format.
struct BadFile {
  // Used both as the test's name suffix and in the scratch folder's name. GoogleTest accepts only
  // letters, digits and underscores here, and the names must be unique.
  std::string name;
  // Files by path within the directory; scenes/Bad.yaml and assets.yaml have defaults.
  std::vector<std::pair<std::string, std::string>> files;
  // "scenes/Bad.yaml:LINE:COLUMN: message", or "loaded" for content just within a limit.
  std::string expected;
  // Has a default so that rows which load the scene can leave it out. An empty value selects the
  // scene named Bad.
  std::string load_template = {};  // loads this template instead of the scene
};

// The field line of a LoaderProbe is line 6 and starts at column 11.
std::string probe(const std::string& field_line) {
  // The objects after the field give references something to hit or miss: /Boat has a Camera and a
  // Light but no collider, /Boat/Cabin has no components, and /Twin matches twice. They follow the
  // field line so that adding to them does not shift it. For "target: {ref: /Boat/Deck}" the brace
  // is at column 11 + 8 = 19 and the path at 19 + 6 = 25, which gives the expected 6:25.
  return "objects:\n"
         "  - name: P\n"
         "    components:\n"
         "      - type: LoaderProbe\n"
         "        fields:\n"
         "          " +
         field_line +
         "\n"
         "  - name: Boat\n"
         "    components: [{type: Camera}, {type: Light}]\n"
         "    children: [{name: Cabin}]\n"
         "  - {name: Twin}\n"
         "  - {name: Twin}\n";
}

// The binding is the only entry of P's onClick, on line 8 from column 15.
std::string binding(const std::string& entry) {
  // P holds both the probe and the button, so a target without a component type has two candidates
  // to search for the operation. In "{target: {ref: /P}, call: Launch}" the inner brace is at
  // column 24 and Launch at column 41, hence the expected 8:41. Adding a line or a component
  // before the entry would shift the positions in the binding cases.
  return "objects:\n"
         "  - name: P\n"
         "    components:\n"
         "      - type: LoaderProbe\n"
         "      - type: Button\n"
         "        fields:\n"
         "          onClick:\n"
         "            - " +
         entry + "\n";
}

// An animator's starting parameters, on line 4 from column 47.
std::string animator(const std::string& parameters) {
  // Written in flow style on one line, so only columns vary between the cases. With "{Speed: 1.5,
  // door: "0"}" the brace is at column 47, 1.5 at 55 and the quoted text at 66, which is the
  // position ParameterQuoted expects.
  return "objects:\n"
         "  - name: Walker\n"
         "    components:\n"
         "      - {type: Animator, fields: {parameters: " +
         parameters + "}}\n";
}

// Makes the file list for a row that needs only a scene. The path must stay scenes/Bad.yaml,
// because the test builds the scene called Bad.
std::vector<std::pair<std::string, std::string>> scene(const std::string& text) {
  return {{"scenes/Bad.yaml", text}};
}

std::string template_with_prefab(const std::string& name, const std::string& prefab) {
  return "objects:\n"
         "  - name: " +
         name +
         "\n"
         "    components:\n"
         "      - type: LoaderProbe\n"
         "        fields: {prefab: {template: " +
         prefab + "}}\n";
}

// N0 holds N1, which holds N2, and so on up to N<last>.
std::vector<std::pair<std::string, std::string>> template_chain(int last) {
  // Produces last + 1 files. template_chain(31) makes 32 templates, N0 to N31, and must load,
  // while template_chain(32) makes 33 and must fail. The two cases together pin the limit of 32
  // from both sides.
  std::vector<std::pair<std::string, std::string>> files;
  for (int i = 0; i < last; ++i) {
    files.emplace_back("templates/N" + std::to_string(i) + ".yaml",
                       template_with_prefab("N" + std::to_string(i), "N" + std::to_string(i + 1)));
  }
  // The last template has no prefab, so the chain ends here and its length is the only thing that
  // can make the load fail.
  files.emplace_back("templates/N" + std::to_string(last) + ".yaml",
                     "objects: [{name: N" + std::to_string(last) + "}]\n");
  return files;
}

// Spells the chain as the loader's message does: chain_path(2) gives "N0 -> N1 -> N2". For the
// failing case it runs to N32, the template that would be one level too many, although the error
// is placed in N31, where N32 is named.
std::string chain_path(int last) {
  std::string out = "N0";
  for (int i = 1; i <= last; ++i) out += " -> N" + std::to_string(i);
  return out;
}

// Each map is indented one space more than the one before, so nested map number i is on line i + 1
// at column i + 1. The limit of 128 is passed by number 129, which gives the expected 130:130. The
// 300 levels asked for go well beyond that point.
std::string nested_maps(int levels) {
  std::string out = "objects:\n";
  for (int i = 1; i <= levels; ++i) out += std::string(i, ' ') + "k:\n";
  return out;
}

// Small on disk but huge when expanded: a0 holds 10 items, a1 holds ten aliases of a0 and so 100,
// and a9 reaches 10 to the power 10. The loader has to count values as if aliases were written
// out, and stop at its limit rather than finish. The expected 2:34 is the ninth x of a0, so the
// report points into the anchored list and not at an alias.
std::string alias_bomb() {
  std::string out = "objects: []\na0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
  for (int i = 1; i < 10; ++i) {
    out += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " [";
    // The first alias gets no comma before it. Each list refers to the one before, i - 1, because
    // YAML requires an anchor to be defined before it is used.
    for (int j = 0; j < 10; ++j) out += (j ? ", *a" : "*a") + std::to_string(i - 1);
    out += "]\n";
  }
  return out;
}

// The names in registration order, without secret and ticks, which are not offered to scene files.
// Must stay above kBadFiles, whose rows join it into their messages while the table is being
// initialised.
const std::string kProbeFields =
    "flag, count, weight, label, offset, tint, weather, levels, stop, stops, target, spare, "
    "camera, collider, anchor, prefab, clip, material, icon, texture, mesh, crew";

// Lines and columns count from 1, and the whole message is compared, so rewording a loader error
// or editing a helper's text means updating rows here. DeepFlow shows how a position is derived:
// "objects: " fills 9 columns, so the first bracket is at 10 and the 129th, the first past the
// limit, is at 138. OverSizeLimit puts 8 MiB of dashes in a comment, so the few characters around
// them carry the file past the limit while its YAML stays trivial.
const std::vector<BadFile> kBadFiles = {
    // Not a YAML map of one document.
    {"NotYaml", scene("objects:\n  - name: [A\n  - name: B\n"),
     "scenes/Bad.yaml:4:1: not valid YAML: flow sequence without a closing bracket"},
    {"DuplicateKey", scene("objects:\n  - name: A\n    layer: 1\n    name: B\n"),
     "scenes/Bad.yaml:4:5: duplicate key 'name'"},
    {"SecondDocument", scene("objects: []\n---\nobjects: []\n"),
     "scenes/Bad.yaml:2:1: a second YAML document: a file holds exactly one document"},
    {"Empty", scene("# nothing yet\n"),
     "scenes/Bad.yaml:1:1: the file is empty: expected a map of settings"},
    {"RootList", scene("- name: A\n"),
     "scenes/Bad.yaml:1:1: expected a map at the top of the file, found a list"},
    {"RootNull", scene("~\n"),
     "scenes/Bad.yaml:1:1: expected a map at the top of the file, found null"},
    {"RootScalar", scene("objects\n"),
     "scenes/Bad.yaml:1:1: expected a map at the top of the file, found 'objects'"},
    {"DeepFlow", scene("objects: " + std::string(5000, '[') + std::string(5000, ']') + "\n"),
     "scenes/Bad.yaml:1:138: nesting deeper than 128 levels"},
    {"DeepBlock", scene(nested_maps(300)),
     "scenes/Bad.yaml:130:130: nesting deeper than 128 levels"},
    {"AliasBomb", scene(alias_bomb()),
     "scenes/Bad.yaml:2:34: the file expands to more than 1000000 values (an alias counts its "
     "whole value each time it is used)"},
    {"OverSizeLimit", scene("objects: []\n#" + std::string(std::size_t{8} << 20, '-') + "\n"),
     "scenes/Bad.yaml:1:1: the file is larger than the limit of 8 MiB"},

    // Files, objects and components.
    {"UnknownFileKey", scene("objects: []\nlights: []\n"),
     "scenes/Bad.yaml:2:1: unknown key 'lights' in a scene file (expected one of: objects)"},
    {"ObjectsNotAList", scene("objects: 5\n"),
     "scenes/Bad.yaml:1:10: expected a list of root objects (a list), found '5'"},
    {"UnknownObjectKey", scene("objects:\n  - name: A\n    colour: red\n"),
     "scenes/Bad.yaml:3:5: unknown key 'colour' in an object (expected one of: name, tag, "
     "active, layer, position, rotation, scale, components, children)"},
    {"ComponentForAnObjectEntry", scene("objects:\n  - type: Text\n"),
     "scenes/Bad.yaml:2:5: unknown key 'type' in an object (expected one of: name, tag, "
     "active, layer, position, rotation, scale, components, children)"},
    {"LayerAbove31", scene("objects:\n  - name: A\n    layer: 32\n"),
     "scenes/Bad.yaml:3:12: expected a layer from 0 to 31, found 32"},
    {"LayerBelow0", scene("objects:\n  - name: A\n    layer: -1\n"),
     "scenes/Bad.yaml:3:12: expected a layer from 0 to 31, found -1"},
    {"RotationOfTwo", scene("objects:\n  - name: A\n    rotation: [0, 90]\n"),
     "scenes/Bad.yaml:3:15: expected [x, y, z] (3 numbers), found a list of 2"},
    {"UnknownComponentType",
     scene("objects:\n  - name: A\n    components:\n      - type: Rocket\n"),
     "scenes/Bad.yaml:4:15: unknown component type 'Rocket'"},
    {"ComponentWithoutType",
     scene("objects:\n  - name: A\n    components:\n      - enabled: false\n"),
     "scenes/Bad.yaml:4:9: a component needs 'type'"},
    {"ComponentNotAMap", scene("objects:\n  - name: A\n    components: [Text]\n"),
     "scenes/Bad.yaml:3:18: expected a component {type, enabled, fields} (a map), found 'Text'"},
    {"UnknownField", scene(probe("speed: 3")),
     "scenes/Bad.yaml:6:11: unknown field 'speed' of LoaderProbe (fields: " + kProbeFields + ")"},
    {"PrivateField", scene(probe("secret: 1")),
     "scenes/Bad.yaml:6:11: unknown field 'secret' of LoaderProbe (fields: " + kProbeFields + ")"},
    {"StateField", scene(probe("ticks: 3")),
     "scenes/Bad.yaml:6:11: 'ticks' of LoaderProbe is run-time state, which scene files do not "
     "set"},
    {"PlatformStateField",
     scene("objects:\n  - name: A\n    components:\n      - {type: AudioSource, fields: "
           "{playing: true}}\n"),
     "scenes/Bad.yaml:4:38: 'playing' of AudioSource is run-time state, which scene files do not "
     "set"},

    // A value of the wrong kind, kind by kind.
    {"NotABool", scene(probe("flag: 3")),
     "scenes/Bad.yaml:6:17: expected true or false, found '3'"},
    {"NotAnInt", scene(probe("count: 2.5")),
     "scenes/Bad.yaml:6:18: expected an integer, found '2.5'"},
    {"IntOutOfRange", scene(probe("count: 99999999999")),
     "scenes/Bad.yaml:6:18: field 'count' of LoaderProbe: integer 99999999999 is out of range "
     "[-2147483648, 2147483647]"},
    {"NotAFloat", scene(probe("weight: heavy")),
     "scenes/Bad.yaml:6:19: expected a number, found 'heavy'"},
    {"NotAString", scene(probe("label: [a, b]")),
     "scenes/Bad.yaml:6:18: expected a text, found a list"},
    {"NotAVector", scene(probe("offset: [1, 2]")),
     "scenes/Bad.yaml:6:19: expected [x, y, z] (3 numbers), found a list of 2"},
    {"NotAColour", scene(probe("tint: [1, 0, 0]")),
     "scenes/Bad.yaml:6:17: expected a colour [r, g, b, a] (4 numbers), found a list of 3"},
    {"NotAnEnumValue", scene(probe("weather: Foggy")),
     "scenes/Bad.yaml:6:20: expected Weather (Calm, Breezy, Storm) or its number, found "
     "'Foggy'"},
    {"NotAList", scene(probe("levels: 3")),
     "scenes/Bad.yaml:6:19: expected a list of float, found '3'"},
    {"BadListItem", scene(probe("levels: [1, x]")),
     "scenes/Bad.yaml:6:23: expected a number, found 'x'"},
    {"NotARecord", scene(probe("stop: 5")),
     "scenes/Bad.yaml:6:17: expected a Stop (a map of its fields), found '5'"},
    {"UnknownRecordField", scene(probe("stop: {name: Pier, mins: 3}")),
     "scenes/Bad.yaml:6:30: unknown field 'mins' of Stop (fields: name, minutes)"},
    {"NotAnObject", scene(probe("target: /Boat")),
     "scenes/Bad.yaml:6:19: expected a scene object {ref: PATH}, found '/Boat'"},
    {"NotAComponent", scene(probe("camera: Boat")),
     "scenes/Bad.yaml:6:19: expected a Camera component {ref: PATH, component: TYPE}, found "
     "'Boat'"},
    {"NotAPlacement", scene(probe("anchor: [0, 0, 0]")),
     "scenes/Bad.yaml:6:19: expected a placement {ref: PATH}, found a list"},
    {"NotATemplate", scene(probe("prefab: Tender")),
     "scenes/Bad.yaml:6:19: expected a template {template: NAME}, found 'Tender'"},
    {"NotAClip", scene(probe("clip: [Horn]")),
     "scenes/Bad.yaml:6:17: expected a clip name, found a list"},
    {"NotAMaterial", scene(probe("material: {name: Hull}")),
     "scenes/Bad.yaml:6:21: expected a material name, found a map"},
    {"NotAListOfObjects", scene(probe("crew: {ref: /Boat}")),
     "scenes/Bad.yaml:6:17: expected a list of scene object {ref: PATH}, found a map"},

    // References.
    {"PathMatchesNothing", scene(probe("target: {ref: /Boat/Deck}")),
     "scenes/Bad.yaml:6:25: no object at /Boat/Deck in this file"},
    {"PathMatchesTwo", scene(probe("target: {ref: /Twin}")),
     "scenes/Bad.yaml:6:25: the path /Twin matches 2 objects in this file; it must name exactly "
     "one"},
    {"RelativePath", scene(probe("target: {ref: Boat}")),
     "scenes/Bad.yaml:6:25: expected an absolute path such as /Root/Child, found 'Boat'"},
    {"ComponentForAnObject", scene(probe("target: {ref: /Boat, component: Camera}")),
     "scenes/Bad.yaml:6:43: expected a scene object {ref: PATH}, found a component reference: "
     "write {ref: PATH} alone"},
    {"TemplateForAnObject", scene(probe("anchor: {template: Tender}")),
     "scenes/Bad.yaml:6:19: expected a placement {ref: PATH}, found a template"},
    {"ImpliedTypeNotOnObject", scene(probe("camera: {ref: /Boat/Cabin}")),
     "scenes/Bad.yaml:6:19: /Boat/Cabin has no Camera component (it has: none)"},
    {"BaseTypeNotOnObject", scene(probe("collider: {ref: /Boat}")),
     "scenes/Bad.yaml:6:21: /Boat has no Collider component (it has: Camera, Light)"},
    {"NamedTypeNotOnObject", scene(probe("camera: {ref: /P, component: Light}")),
     "scenes/Bad.yaml:6:40: /P has no Light component (it has: LoaderProbe)"},
    {"NamedTypeDoesNotFit", scene(probe("collider: {ref: /Boat, component: Camera}")),
     "scenes/Bad.yaml:6:45: expected a Collider component, found Camera, which is not a "
     "Collider"},
    {"UnknownTypeInReference", scene(probe("camera: {ref: /Boat, component: Lens}")),
     "scenes/Bad.yaml:6:43: unknown component type 'Lens'"},
    {"UnknownReferenceKey", scene(probe("target: {ref: /Boat, path: x}")),
     "scenes/Bad.yaml:6:32: unknown key 'path' in an object reference (expected one of: ref)"},
    {"UnknownMaterial", scene(probe("material: Rust")),
     "scenes/Bad.yaml:6:21: no material 'Rust' in assets.yaml"},
    {"UnknownMesh", scene(probe("mesh: Keel")),
     "scenes/Bad.yaml:6:17: no mesh 'Keel' in assets.yaml"},
    {"MeshNotAName", scene(probe("mesh: [Keel]")),
     "scenes/Bad.yaml:6:17: expected a mesh name, found a list"},

    // Animator parameters: a bool, an int or a float each, by how it is written.
    {"ParametersNotAMap", scene(animator("[Speed]")),
     "scenes/Bad.yaml:4:47: expected a map of names to bool, int or float values, found a list"},
    {"ParameterQuoted", scene(animator("{Speed: 1.5, door: \"0\"}")),
     "scenes/Bad.yaml:4:66: 'door': expected a bool, an int or a float, found the quoted text "
     "'0'"},
    {"ParameterWord", scene(animator("{door: open}")),
     "scenes/Bad.yaml:4:54: 'door': expected a bool, an int or a float, found string \"open\""},
    {"ParameterNull", scene(animator("{door: ~}")),
     "scenes/Bad.yaml:4:54: 'door': expected a bool, an int or a float, found null"},
    {"ParameterList", scene(animator("{door: [0, 1]}")),
     "scenes/Bad.yaml:4:54: 'door': expected a bool, an int or a float, found a list"},
    {"ParameterIntOutOfRange", scene(animator("{door: 3000000000}")),
     "scenes/Bad.yaml:4:54: 'door': the integer 3000000000 is out of the int range"},
    {"ParameterFloatOutOfRange", scene(animator("{Speed: 1e39}")),
     "scenes/Bad.yaml:4:55: 'Speed': 1e+39 is out of the float range"},
    {"UnknownTemplate", scene(probe("prefab: {template: Barge}")),
     "scenes/Bad.yaml:6:30: no template named 'Barge' (templates: none)"},

    // Event bindings.
    {"UnknownOperation",
     scene(binding("{target: {ref: /P, component: LoaderProbe}, call: Launch}")),
     "scenes/Bad.yaml:8:65: unknown operation 'Launch' of LoaderProbe (operations: Note, Add, "
     "Pick, SetFlag, Scale, Ping, Move)"},
    {"NoComponentHasTheOperation", scene(binding("{target: {ref: /P}, call: Launch}")),
     "scenes/Bad.yaml:8:41: no component on /P has an operation 'Launch' (it has: LoaderProbe, "
     "Button)"},
    {"ArgumentDoesNotFit", scene(binding("{target: {ref: /P}, call: Add, arg: many}")),
     "scenes/Bad.yaml:8:51: expected an integer, found 'many'"},
    {"ArgumentForNoParameter", scene(binding("{target: {ref: /P}, call: Ping, arg: 1}")),
     "scenes/Bad.yaml:8:52: expected no argument for Ping(), found '1'"},
    {"OperationOfTwoParameters", scene(binding("{target: {ref: /P}, call: Move}")),
     "scenes/Bad.yaml:8:41: expected an operation of at most one argument, found Move(float, "
     "float)"},
    {"TargetTypeNotOnObject", scene(binding("{target: {ref: /P, component: Camera}, call: Ping}")),
     "scenes/Bad.yaml:8:45: /P has no Camera component (it has: LoaderProbe, Button)"},
    {"TargetNotAReference", scene(binding("{target: P, call: Ping}")),
     "scenes/Bad.yaml:8:24: expected a component {ref: PATH, component: TYPE}, found 'P'"},
    {"BindingWithoutCall", scene(binding("{target: {ref: /P}}")),
     "scenes/Bad.yaml:8:15: a binding needs 'call'"},

    // Templates.
    {"TemplateWithTwoRoots",
     {{"templates/Pair.yaml", "objects:\n  - name: A\n  - name: B\n"}},
     "templates/Pair.yaml:2:3: expected exactly one root object in a template file, found 2",
     "Pair"},
    {"SceneUsesBrokenTemplate",
     {{"scenes/Bad.yaml", probe("prefab: {template: Pair}")},
      {"templates/Pair.yaml", "objects: []\n"}},
     "templates/Pair.yaml:1:10: expected exactly one root object in a template file, found 0"},
    {"TemplateContainsItself",
     {{"templates/Loop.yaml", template_with_prefab("Loop", "Loop")}},
     "templates/Loop.yaml:5:37: template 'Loop' contains itself (Loop -> Loop)",
     "Loop"},
    {"TemplateContainsItselfThroughAnother",
     {{"templates/Hull.yaml", template_with_prefab("Hull", "Mast")},
      {"templates/Mast.yaml", template_with_prefab("Mast", "Hull")}},
     "templates/Mast.yaml:5:37: template 'Hull' contains itself (Hull -> Mast -> Hull)",
     "Hull"},

    {"TemplatesNestedTooDeep", template_chain(32),
     "templates/N31.yaml:5:37: templates nested deeper than 32 levels (" + chain_path(32) + ")",
     "N0"},
    {"TemplatesNestedDeepest", template_chain(31), "loaded", "N0"},
    // assets.yaml.
    {"NegativeClipLength",
     {{"assets.yaml", "clips: {Horn: -1}\n"}},
     "assets.yaml:1:15: expected a length of 0 s or more, found -1"},
    {"UnknownMaterialField",
     {{"assets.yaml", "materials:\n  Hull:\n    color: [1, 1, 1, 1]\n    shine: 2\n"}},
     "assets.yaml:4:5: material Hull has no field 'shine' (color, mainTexture, mainTextureOffset "
     "or a colour named _Name)"},
};

// The leading :: is needed: inside this namespace, plain testing refers to the test support
// helpers and not to GoogleTest.
class BadFileTest : public ::testing::TestWithParam<BadFile> {};

// Success and failure are reduced to one string, so rows that must load and rows that must be
// refused share the same comparison.
TEST_P(BadFileTest, IsRefusedWithFileLineColumnAndWhatWasExpected) {
  const BadFile& c = GetParam();
  const ScratchContent content(c.name);
  // Defaults go in first and the row's own files afterwards, so a row that names one of these
  // paths replaces it. Rows about templates or assets thus still have a valid scene, and rows
  // about a scene have an assets.yaml that defines Horn and Hull.
  content.write("scenes/Bad.yaml", "objects: []\n");
  content.write("assets.yaml", "clips: {Horn: 0.8}\nmaterials: {Hull: {color: [1, 1, 1, 1]}}\n");
  for (const auto& [path, text] : c.files) content.write(path, text);

  Engine engine;
  // Keeps this value if nothing throws, which is what TemplatesNestedDeepest expects.
  std::string got = "loaded";
  try {
    // Built inside the try, so a LoadError is caught whether it comes from opening the directory
    // or from loading out of it. Another exception type is not caught and fails the test.
    ContentDirectory dir(engine, content.root());
    if (c.load_template.empty()) {
      dir.build_scene("Bad");
    } else {
      // Loads a template without a scene that refers to it, so the chain in a message starts at
      // the template itself, as in "Loop -> Loop".
      dir.find_template(c.load_template);
    }
  } catch (const LoadError& e) {
    got = e.what();
  }
  // Rows hold paths relative to the content root, but the loader reports full ones. The root is
  // therefore joined on here, and the result is put in normal form with the platform's separators.
  // The message text passes through the same path handling, so an expected message must not
  // contain a doubled slash or a dot segment, which would be collapsed.
  EXPECT_EQ(got, c.expected == "loaded"
                     ? c.expected
                     : (content.root() / c.expected).lexically_normal().string());
}

INSTANTIATE_TEST_SUITE_P(Loader, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& param) {
                           return param.param.name;
                         });

// Every object and component is placed where its entry starts, at any depth and in either
// style; the loader records nothing unless asked.
TEST(SceneFileLoader, PlacesSayWhereObjectsAndComponentsWereWritten) {
  Engine engine;
  // The text mixes block and flow style at several depths. The expectations below are positions in
  // it, so moving a line or changing an indent changes them.
  const YamlDocument doc = YamlDocument::parse(
      "objects:\n"
      "  - name: Quay\n"
      "    components:\n"
      "      - type: AudioSource\n"
      "    children:\n"
      "      - {name: Crane, components: [{type: Camera}]}\n"
      "      - name: Berth\n"
      "        children: [{name: Bollard}]\n",
      "quay.yaml");
  SourcePlaces places;
  // The last argument is optional: the places are recorded only because a SourcePlaces is passed
  // in.
  const auto roots = SceneFileLoader::load(doc, SceneFileLoader::FileKind::Scene,
                                           engine.service<AssetDb>(), {}, &places);
  // Must be an ASSERT, because the lines below use the first root and would be undefined on an
  // empty list.
  ASSERT_EQ(roots.size(), 1u);
  const SceneObject& quay = *roots.front();
  const SceneObject& crane = quay.child(0);
  const SceneObject& bollard = quay.child(1).child(0);
  const auto place = [&](const Entity& e) {
    return std::to_string(places.of(e).line) + ":" + std::to_string(places.of(e).column);
  };
  // A block entry is placed at its first key, after the dash: "  - name: Quay" gives column 5.
  EXPECT_EQ(place(quay), "2:5");
  EXPECT_EQ(place(*quay.components().front()), "4:9");
  EXPECT_EQ(place(crane), "6:9");
  EXPECT_EQ(place(*crane.components().front()), "6:36");
  EXPECT_EQ(place(quay.child(1)), "7:9");
  EXPECT_EQ(place(bollard), "8:20");

  const auto unplaced =
      SceneFileLoader::load(doc, SceneFileLoader::FileKind::Scene, engine.service<AssetDb>(), {});
  EXPECT_EQ(places.of(*unplaced.front()).line, 0);
}

// ---- a scene written from the contract ------------------------------------------------------

struct HarbourTest : NotingTest {
  // The directory has to be installed before the scene is opened by name. If opening fails, the
  // ASSERT shows the last log line, which holds the reason, and GoogleTest skips the test body.
  void SetUp() override {
    NotingTest::SetUp();
    content = ContentDirectory::install(engine, kHarbour);
    ASSERT_TRUE(engine.open_scene("Harbour Front")) << engine.log().lines().back().text;
  }

  // Insists on exactly one match, so a misspelt or ambiguous path fails with its name instead of
  // checking the wrong object. It throws because an ASSERT cannot be used in a function that
  // returns a value. The lookup uses the scene active at the time of the call, so after a reopen
  // it finds the new objects.
  SceneObject& at(std::string_view path) {
    const auto found = engine.active_scene()->find_path(path);
    if (found.size() != 1) throw std::runtime_error("no single object at " + std::string(path));
    return *found.front();
  }
  // Throws instead of returning null, so callers can use the reference directly and a missing
  // component fails the test with the path in the message.
  template <class T>
  T& component(std::string_view path) {
    T* c = at(path).get_component<T>();
    if (!c) throw std::runtime_error(std::string(path) + " has no such component");
    return *c;
  }

  // GoogleTest constructs a new fixture for every test, so no test sees changes another made to
  // the engine or scene. Being declared before content, the engine is destroyed after this
  // fixture's pointer to the directory is released.
  Engine engine;
  std::shared_ptr<ContentDirectory> content;
};

TEST_F(HarbourTest, ObjectsArePlacedAndNamedAsWritten) {
  EXPECT_EQ(content->scene_names(), std::vector<std::string>{"Harbour Front"});
  EXPECT_TRUE(content->check().empty());
  const Scene& scene = *engine.active_scene();
  std::vector<std::string> roots;
  for (std::size_t i = 0; i < scene.root_count(); ++i) roots.push_back(scene.root(i).name());
  // Root order is part of the expectation, not just the set of names.
  EXPECT_EQ(roots, (std::vector<std::string>{"Harbour Master", "Main Camera", "Sun", "Canvas",
                                             "Ferry", "Quay"}));

  EXPECT_EQ(at("/Harbour Master").tag(), "GameController");
  EXPECT_EQ(at("/Harbour Master").layer(), 5);
  EXPECT_EQ(at("/Sun").tag(), "Untagged");
  EXPECT_EQ(at("/Sun").layer(), 0);
  expect_near(at("/Sun").transform().position(), {0, 0, 0});
  expect_near(at("/Sun").transform().local_scale(), {1, 1, 1});
  expect_near(at("/Main Camera").transform().position(), {0, 10, -20});

  // [30, 45, 60] turns 60 degrees about Z first, then 30 about X, then 45 about Y.
  const glm::quat zxy = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)) *
                        glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                        glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 0, 1));
  const SceneObject& ferry = at("/Ferry");
  // Rotated axes are compared rather than quaternions, because q and -q are the same rotation with
  // different components. Two axes are enough, as they determine the third.
  expect_near(ferry.transform().rotation() * glm::vec3(1, 0, 0), zxy * glm::vec3(1, 0, 0));
  expect_near(ferry.transform().rotation() * glm::vec3(0, 1, 0), zxy * glm::vec3(0, 1, 0));
  expect_near(ferry.transform().local_scale(), {2, 2, 2});
  // The child's offset must follow its parent's rotation. Turned by zxy, (0, 6, 0) becomes about
  // (-2.61, 2.60, 4.73), so the Bridge is expected near (7.39, 2.60, 9.73).
  expect_near(at("/Ferry/Bridge").transform().position(),
              glm::vec3(10, 0, 5) + zxy * glm::vec3(0, 6, 0));

  EXPECT_TRUE(at("/Ferry/Bridge").active_in_hierarchy());
  EXPECT_FALSE(at("/Ferry/Deck Light").active_self());
  // Disabling a component affects only that component: the probe on the child Guide is still
  // enabled. The disabled probe is also why the event list has a create but no enable for /Quay.
  EXPECT_FALSE(component<LoaderProbe>("/Quay").enabled());
  EXPECT_TRUE(component<LoaderProbe>("/Quay/Guide").enabled());
  // Siblings may share a name, and the lookup returns both. Only a reference that has to name a
  // single object is refused, as in the PathMatchesTwo case.
  EXPECT_EQ(engine.active_scene()->find_path("/Quay/Lamp").size(), 2u);
}

TEST_F(HarbourTest, EveryKindOfFieldReadsAsWritten) {
  AssetDb& assets = engine.service<AssetDb>();
  const LoaderProbe& p = component<LoaderProbe>("/Harbour Master");
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.count, 3);
  EXPECT_FLOAT_EQ(p.weight, 2);
  EXPECT_EQ(p.label, "Pier 7: departures");
  expect_near(p.offset, {1.5, -2, 0.25});
  EXPECT_EQ(p.tint, glm::vec4(1, 0.5, 0, 1));
  EXPECT_EQ(p.weather, Weather::Storm);
  EXPECT_EQ(p.levels, (std::vector<float>{0.5, 1, 2.5}));
  EXPECT_EQ(p.stop.name, "Lighthouse");
  EXPECT_EQ(p.stop.minutes, 12);
  ASSERT_EQ(p.stops.size(), 2u);
  EXPECT_EQ(p.stops[1].name, "Ferry Dock");
  EXPECT_EQ(p.stops[1].minutes, 9);

  // References are compared by address, which shows that they resolve to the objects of this scene
  // and not to lookalikes. The Bridge comes later in the file than the probe that refers to it, so
  // resolving has to wait until the target exists.
  EXPECT_EQ(p.target.get(), &at("/Ferry/Bridge"));
  EXPECT_EQ(p.spare.get(), nullptr);
  EXPECT_EQ(component<LoaderProbe>("/Ferry/Bridge").target.get(), nullptr);
  EXPECT_EQ(p.camera.get(), &component<Camera>("/Main Camera"));
  // The Ferry carries a box and a sphere collider, so this also checks which of the two a field of
  // the base type ends up holding.
  EXPECT_EQ(p.collider.get(), &component<BoxCollider>("/Ferry"));
  EXPECT_EQ(p.anchor.get(), &at("/Quay/Bollard").transform());
  ASSERT_EQ(p.crew.size(), 2u);
  EXPECT_EQ(p.crew[0].get(), &at("/Ferry/Bridge"));
  EXPECT_EQ(p.crew[1].get(), &at("/Quay/Walker"));
  // An ASSERT, because the next line dereferences the pointer.
  ASSERT_TRUE(p.prefab);
  EXPECT_EQ(p.prefab->name, "Tender");

  // Comparing the shared pointers checks identity: the field must hold the very asset that AssetDb
  // hands out for the name, not an equal copy.
  EXPECT_EQ(p.clip, assets.find_clip("Horn"));
  EXPECT_DOUBLE_EQ(p.clip->length, 0.8);
  EXPECT_EQ(p.material, assets.find_material("Hull"));
  EXPECT_EQ(p.material->color, glm::vec4(0.2f, 0.3f, 0.9f, 1));
  EXPECT_EQ(p.material->main_texture, assets.find_texture("hull"));
  EXPECT_EQ(p.icon, assets.find_sprite("anchor"));
  EXPECT_EQ(p.texture, assets.find_texture("sea"));
}

TEST_F(HarbourTest, PlatformComponentsReadTheirFields) {
  AssetDb& assets = engine.service<AssetDb>();
  const Camera& camera = component<Camera>("/Main Camera");
  EXPECT_FLOAT_EQ(camera.far_clip_plane, 800);
  EXPECT_FLOAT_EQ(camera.aspect, 1.5);
  const AudioSource& horn = component<AudioSource>("/Main Camera");
  ASSERT_TRUE(horn.clip);
  EXPECT_EQ(horn.clip->name, "Bell");  // not in assets.yaml: named directly, length 0
  EXPECT_DOUBLE_EQ(horn.clip->length, 0);
  EXPECT_FALSE(horn.play_on_start);
  EXPECT_FLOAT_EQ(component<Light>("/Sun").intensity, 0.8f);

  EXPECT_TRUE(at("/Canvas").get_component<Canvas>());
  EXPECT_EQ(component<Text>("/Canvas/Title").text(), "Welcome aboard");
  const Image& badge = component<Image>("/Canvas/Badge");
  EXPECT_EQ(badge.sprite(), assets.find_sprite("wave"));
  EXPECT_EQ(badge.color(), glm::vec4(0, 0.5, 1, 0.75));
  EXPECT_FLOAT_EQ(badge.fill_amount(), 1);
  EXPECT_TRUE(component<Button>("/Canvas/Board").interactable);
  EXPECT_FALSE(component<Button>("/Canvas/Locked").interactable);
  EXPECT_TRUE(component<Toggle>("/Canvas/Sound").is_on());
  const Slider& volume = component<Slider>("/Canvas/Volume");
  EXPECT_FLOAT_EQ(volume.min_value(), 0);
  EXPECT_FLOAT_EQ(volume.max_value(), 10);
  EXPECT_FLOAT_EQ(volume.value(), 4);
  const Dropdown& ports = component<Dropdown>("/Canvas/Ports");
  EXPECT_EQ(ports.options(), (std::vector<std::string>{"North", "South", "East"}));
  // An index from 0, so 2 selects "East", the last of the three options.
  EXPECT_EQ(ports.value(), 2);
  EXPECT_FALSE(ports.expanded());

  const RigidBody& body = component<RigidBody>("/Ferry");
  EXPECT_FLOAT_EQ(body.drag, 0.5);
  EXPECT_FLOAT_EQ(body.mass, 500);
  EXPECT_TRUE(body.is_kinematic);
  EXPECT_TRUE(body.use_gravity);
  EXPECT_EQ(body.velocity, glm::vec3(0, 0, 1));
  // Sphere and box sit on the same object with different trigger settings, so mixing up their
  // fields would show in one of the two checks.
  const SphereCollider& sphere = component<SphereCollider>("/Ferry");
  EXPECT_EQ(sphere.center, glm::vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(sphere.radius, 3);
  EXPECT_TRUE(sphere.is_trigger);
  const BoxCollider& box = component<BoxCollider>("/Ferry");
  EXPECT_EQ(box.size, glm::vec3(4, 1, 10));
  EXPECT_FALSE(box.is_trigger);
  const VehicleController& vehicle = component<VehicleController>("/Ferry");
  EXPECT_FALSE(vehicle.can_control);
  EXPECT_FLOAT_EQ(vehicle.max_speed, 20);
  EXPECT_FLOAT_EQ(vehicle.engine_power, 5);
  EXPECT_FLOAT_EQ(vehicle.brake_power, 9);
  EXPECT_EQ(vehicle.control_mode, MobileControlMode::SteeringWheel);
  // The same camera object is reached in three forms in this test: here as the object, in
  // LensFlare as its transform, and in WaypointNavigation as its Camera component.
  EXPECT_EQ(vehicle.chase_camera.get(), &at("/Main Camera"));
  const Renderer& renderer = component<Renderer>("/Ferry");
  // Order matters in this comparison, with Hull first and Water second, and the entries must be
  // the shared materials of AssetDb.
  EXPECT_EQ(renderer.materials, (std::vector<std::shared_ptr<Material>>{
                                    assets.find_material("Hull"), assets.find_material("Water")}));
  EXPECT_EQ(assets.find_material("Water")->main_texture, assets.find_texture("sea"));
  EXPECT_TRUE(renderer.visible());
  EXPECT_FLOAT_EQ(component<ParticleEffect>("/Ferry").duration, 2.5);
  EXPECT_EQ(component<LensFlare>("/Ferry").cam.get(), &at("/Main Camera").transform());

  const NavAgent& agent = component<NavAgent>("/Quay/Walker");
  EXPECT_FLOAT_EQ(agent.speed(), 2);
  EXPECT_FLOAT_EQ(agent.stopping_distance(), 0.5);
  EXPECT_EQ(component<WalkToTarget>("/Quay/Walker").target.get(), &at("/Quay/Bollard").transform());
  const WaypointNavigation& guide = component<WaypointNavigation>("/Quay/Guide");
  EXPECT_EQ(guide.player_camera.get(), &component<Camera>("/Main Camera"));
  EXPECT_EQ(guide.player.get(), &at("/Ferry").transform());
}

TEST_F(HarbourTest, CreationAndEnableRunInFileOrder) {
  // Each probe is enabled right after it is created, before the next one is created, and a parent
  // comes before its child. /Quay has no enable entry because its probe is disabled in the scene.
  EXPECT_EQ(events,
            (std::vector<std::string>{"create /Harbour Master", "enable /Harbour Master",
                                      "create /Ferry/Bridge", "enable /Ferry/Bridge",
                                      "create /Quay", "create /Quay/Guide", "enable /Quay/Guide"}));
}

TEST_F(HarbourTest, BindingsRunTheirOperationsWithTheirArguments) {
  // Drops the create and enable entries recorded while the scene was opened, so that only the
  // click's effects are compared.
  events.clear();
  EXPECT_TRUE(component<Button>("/Canvas/Board").click());
  EXPECT_EQ(events, (std::vector<std::string>{"Note boarding", "Pick /Ferry/Bridge", "Ping"}));
  // Add leaves no note, so it is checked through count: it was 3 after loading, and the click
  // raises it by 2.
  EXPECT_EQ(component<LoaderProbe>("/Harbour Master").count, 5);

  events.clear();
  EXPECT_TRUE(component<Button>("/Canvas/Board").pointer_down());
  EXPECT_TRUE(component<Button>("/Canvas/Board").pointer_up());
  // The button is not interactable, so the click reports false. Nothing in the event list below
  // comes from it.
  EXPECT_FALSE(component<Button>("/Canvas/Locked").click());
  // Bound without an argument, an operation of one parameter receives the event's value.
  component<Toggle>("/Canvas/Sound").set_by_player(false);
  // The slider starts at 4 in a range of 0 to 10, so 7 is both a change and within bounds. The
  // float reaches the probe's Scale, which notes it as a whole number.
  component<Slider>("/Canvas/Volume").set_by_player(7);
  EXPECT_EQ(events, (std::vector<std::string>{"Note down", "Note up", "SetFlag false", "Scale 7"}));
}

// Starting parameters keep the kind they are written in, in the scene and in copies of a
// template; meshes are named assets.
TEST(SceneFileLoader, AnimatorParametersAndMeshesReachCopies) {
  const ScratchContent content("parameters");
  content.write("assets.yaml", "meshes: [Hull]\n");
  content.write("templates/Walker.yaml",
                "objects:\n"
                "  - name: Walker\n"
                "    components:\n"
                "      - {type: Animator, fields: {parameters: {Speed: 1.5, Walk: true, door: "
                "0}}}\n"
                "      - {type: LoaderProbe, fields: {mesh: Hull}}\n");
  // The scene never places a Walker itself and only holds the template, so the values checked
  // below must have come through the template and its copy.
  content.write("scenes/Yard.yaml",
                "objects:\n"
                "  - name: Spawner\n"
                "    components: [{type: LoaderProbe, fields: {prefab: {template: Walker}}}]\n");
  Engine engine;
  // The returned pointer is dropped here, so the test relies on the engine still reaching the
  // directory when it opens the scene.
  ContentDirectory::install(engine, content.root());
  ASSERT_TRUE(engine.open_scene("Yard"));
  const auto& prefab = engine.active_scene()->find("Spawner")->get_component<LoaderProbe>()->prefab;
  ASSERT_TRUE(prefab);
  // Everything below is read from this copy and not from the template's root, so a value lost in
  // copying would be caught.
  SceneObject& copy = engine.instantiate(*prefab->root);
  const Animator& a = *copy.get_component<Animator>();
  // The kind follows from how the value is written: 1.5 is a float, true a bool and 0 an int. For
  // door this matters most, since 0 could also pass for false or 0.0.
  EXPECT_EQ(a.param_type("Speed"), Animator::ParamType::Float);
  EXPECT_EQ(a.param_type("Walk"), Animator::ParamType::Bool);
  EXPECT_EQ(a.param_type("door"), Animator::ParamType::Int);
  EXPECT_FLOAT_EQ(a.get_float("Speed"), 1.5f);
  EXPECT_TRUE(a.get_bool("Walk"));
  EXPECT_EQ(a.get_integer("door"), 0);
  const auto& mesh = copy.get_component<LoaderProbe>()->mesh;
  ASSERT_TRUE(mesh);
  // The copy must share the mesh registered under the name in assets.yaml and not own a duplicate.
  EXPECT_EQ(mesh, engine.service<AssetDb>().find_mesh("Hull"));
  EXPECT_EQ(mesh->name, "Hull");
}

TEST_F(HarbourTest, ATemplateIsLoadedOnceForEveryUse) {
  // Held by value as a shared pointer, so the template stays alive while the scene is opened
  // again. A new template could then not turn up at the same address and pass the comparison by
  // chance.
  const std::shared_ptr<Template> first = component<LoaderProbe>("/Harbour Master").prefab;
  EXPECT_EQ(engine.find_template("Tender"), first);
  // Opening the scene again reads the probe's prefab field anew, which is a second use of the
  // template. The last check looks the component up again, since the earlier one belonged to the
  // previous opening.
  ASSERT_TRUE(engine.open_scene("Harbour Front"));
  EXPECT_EQ(component<LoaderProbe>("/Harbour Master").prefab, first);
}

}  // namespace
}  // namespace engine
