/*
 * Turns the YAML value of a step into an Action and later applies it to a running game.
 * read_action finds the reader for the step's name in a table; the reader checks the value's
 * shape, fails with its place in the document when it is wrong, and packs what it read into an
 * Action. The actions hold object paths rather than objects, so run looks each target up in the
 * RunContext at the moment the step happens. Call and SetField also override check, which tests
 * their kept YAML against a CheckContext without running anything.
 */
#include <array>
#include <optional>

#include "RunContext.h"
#include "StepReader.h"
#include "platform/services/AdService.h"
#include "platform/services/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace app {

using engine::YamlDocument;
using engine::YamlNode;

namespace {

// Why a player's press on the button would do nothing.
std::string unpressable_reason(const engine::Button& button) {
  if (!button.object().active_in_hierarchy()) return "its object is not active";
  if (!button.enabled()) return "the button is disabled";
  if (!button.interactable) return "the button is not interactable";
  // Reached by elimination: the object is active and the button is enabled and interactable, yet
  // the press was refused. A new cause of refusal in the button needs its own test above, or it is
  // reported as a canvas.
  return "a canvas above it is disabled";
}

// A press that the button refuses is not a failure of the step: run leaves a note with the reason
// and the scenario goes on.
class Press : public Action {
 public:
  // The values 0, 1 and 2 index kNames in run, so the two lists must keep the same order.
  enum Gesture { Click, Down, Up };
  Press(Gesture gesture, std::string path) : gesture_(gesture), path_(std::move(path)) {}

  void run(RunContext& context) const override {
    auto& button = context.component<engine::Button>(path_);
    const bool ran = gesture_ == Click  ? button.click()
                     : gesture_ == Down ? button.pointer_down()
                                        : button.pointer_up();
    if (!ran) {
      // Click is printed under its step name "press". A refused Down on the path Menu/Play with an
      // inactive object gives "down Menu/Play ignored: its object is not active".
      static constexpr std::array<const char*, 3> kNames = {"press", "down", "up"};
      context.note(std::string(kNames[gesture_]) + " " + path_ +
                   " ignored: " + unpressable_reason(button));
    }
  }

 private:
  Gesture gesture_;
  std::string path_;
};

// Press and release are two separate steps, so a scenario can let time pass between them.
class KeyAction : public Action {
 public:
  KeyAction(engine::Key key, bool down) : key_(key), down_(down) {}
  void run(RunContext& context) const override {
    auto& input = context.engine().service<engine::Input>();
    if (down_) {
      input.press_key(key_);
    } else {
      input.release_key(key_);
    }
  }

 private:
  engine::Key key_;
  bool down_;
};

class Move : public Action {
 public:
  Move(std::string path, glm::vec3 to, std::optional<glm::vec3> rotation)
      : path_(std::move(path)), to_(to), rotation_(rotation) {}
  void run(RunContext& context) const override {
    engine::SceneObject& object = context.object(path_);
    // Comes before the new position is set, so that a walk begun by an earlier step does not carry
    // on from the place the object is moved to.
    context.stop_walk(object);
    object.transform().set_position(to_);
    // Without a rotation the object keeps the angles it has.
    if (rotation_) object.transform().set_euler_angles(*rotation_);
  }

 private:
  std::string path_;
  glm::vec3 to_;
  std::optional<glm::vec3> rotation_;
};

// Only hands the target and the speed to the context. The constructor does not test the speed;
// read_walk has already refused a negative one.
class Walk : public Action {
 public:
  Walk(std::string path, glm::vec3 to, double speed)
      : path_(std::move(path)), to_(to), speed_(speed) {}
  void run(RunContext& context) const override { context.walk(context.object(path_), to_, speed_); }

 private:
  std::string path_;
  glm::vec3 to_;
  double speed_;
};

class SetToggle : public Action {
 public:
  SetToggle(std::string path, bool on) : path_(std::move(path)), on_(on) {}
  void run(RunContext& context) const override {
    context.component<engine::Toggle>(path_).set_by_player(on_);
  }

 private:
  std::string path_;
  bool on_;
};

class SetSlider : public Action {
 public:
  SetSlider(std::string path, float value) : path_(std::move(path)), value_(value) {}
  void run(RunContext& context) const override {
    context.component<engine::Slider>(path_).set_by_player(value_);
  }

 private:
  std::string path_;
  float value_;
};

class SetActive : public Action {
 public:
  SetActive(std::string path, bool active) : path_(std::move(path)), active_(active) {}
  void run(RunContext& context) const override { context.object(path_).set_active(active_); }

 private:
  std::string path_;
  bool active_;
};

// Keeps the method and arguments as YAML, because turning them into values takes the context's
// reader, which exists only in a run. The same nodes serve check beforehand and run later.
class Call : public Action {
 public:
  Call(std::string path, const engine::TypeInfo& type, YamlNode method, YamlNode args)
      : path_(std::move(path)), type_(type), method_(std::move(method)), args_(std::move(args)) {}

  void check(const CheckContext& context) const override {
    check_call(context, type_, method_, args_);
  }

  void run(RunContext& context) const override {
    engine::Component& target = context.component(context.object(path_), type_);
    // Finds the method and converts the arguments in one go. It stands outside the try, so
    // problems with reading the arguments keep their own error type.
    const auto call = context.reader().read_call(type_, method_, args_);
    try {
      call.method->invoke(&target, call.args);
    } catch (const engine::ValueError& e) {
      // Gives a value error from the called method the name of the call, in the form "Type.method:
      // message", and makes it a problem of this step.
      throw StepProblem(type_.display_name() + "." + call.method->name + ": " + e.what());
    }
  }

 private:
  std::string path_;
  // A reference, not a copy: the type information must outlive the action.
  const engine::TypeInfo& type_;
  YamlNode method_;
  // May be an absent or null node, when the step gives no arguments.
  YamlNode args_;
};

// The field's kind is found once by read_set and kept here, so that check and run interpret the
// value in the same way.
class SetField : public Action {
 public:
  SetField(std::string path, const engine::TypeInfo& type, std::string field, engine::Kind kind,
           YamlNode value)
      : path_(std::move(path)),
        type_(type),
        field_(std::move(field)),
        kind_(std::move(kind)),
        value_(std::move(value)) {}

  void check(const CheckContext& context) const override { check_value(context, value_, kind_); }

  void run(RunContext& context) const override {
    engine::Component& target = context.component(context.object(path_), type_);
    // The value is converted at the time of the step, against the running context, and then
    // written to the field by name.
    engine::set_field(target, field_, context.reader().read(value_, kind_));
  }

 private:
  std::string path_;
  const engine::TypeInfo& type_;
  std::string field_;
  engine::Kind kind_;
  YamlNode value_;
};

class SetAdState : public Action {
 public:
  explicit SetAdState(bool rewarded_ready) : rewarded_ready_(rewarded_ready) {}
  void run(RunContext& context) const override {
    context.engine().service<engine::AdService>().set_rewarded_ready(rewarded_ready_);
  }

 private:
  bool rewarded_ready_;
};

class RewardComplete : public Action {
 public:
  void run(RunContext& context) const override {
    context.engine().service<engine::AdService>().report_rewarded_completed();
  }
};

class Drive : public Action {
 public:
  explicit Drive(DriveInput input) : input_(input) {}
  void run(RunContext& context) const override {
    // The input is handed over whether or not there is a vehicle; the test after it only decides
    // if a note is printed.
    context.drive(input_);
    if (!context.player_vehicle()) {
      context.note("drive: no player vehicle in the active scene yet; the input waits for one");
    }
  }

 private:
  DriveInput input_;
};

class JoystickAction : public Action {
 public:
  JoystickAction(float x, float y) : x_(x), y_(y) {}
  void run(RunContext& context) const override { context.joystick(x_, y_); }

 private:
  float x_, y_;
};

// ---- readers

using Reader = std::unique_ptr<Action> (*)(const YamlDocument&, const YamlNode&);

// The gesture is a template argument so that each instance is a plain function of the Reader type,
// which the table can point to. read_key and read_set_active do the same with a bool.
template <Press::Gesture G>
std::unique_ptr<Action> read_press(const YamlDocument& doc, const YamlNode& value) {
  return std::make_unique<Press>(G, read_path(doc, value));
}

template <bool Down>
std::unique_ptr<Action> read_key(const YamlDocument& doc, const YamlNode& value) {
  const std::string name = doc.read_string(value);
  const std::optional<engine::Key> key = engine::parse_key(name);
  if (!key) {
    // fail does not return; the key is dereferenced below without another test.
    doc.fail(value, "expected a key \"0\"..\"9\", \"A\"..\"Z\" or \"Escape\", found " +
                        YamlDocument::describe(value));
  }
  return std::make_unique<KeyAction>(*key, Down);
}

template <bool Active>
std::unique_ptr<Action> read_set_active(const YamlDocument& doc, const YamlNode& value) {
  return std::make_unique<SetActive>(read_path(doc, value), Active);
}

// The map of an action on one object: checks its keys and reads its `object`.
std::string read_target(const YamlDocument& doc, const YamlNode& value,
                        std::initializer_list<std::string_view> keys, std::string_view what) {
  // The value must be known to be a map before its keys can be checked. `what` shows the expected
  // form in the error messages of all three calls.
  doc.expect_map(value, what);
  doc.check_keys(value, keys, what);
  return read_path(doc, doc.require(value, "object", what));
}

std::unique_ptr<Action> read_move(const YamlDocument& doc, const YamlNode& value) {
  constexpr std::string_view what = "a move {object: PATH, to: [x, y, z], rotation: [x, y, z]}";
  std::string path = read_target(doc, value, {"object", "to", "rotation"}, what);
  const glm::vec3 to = doc.read_vec3(doc.require(value, "to", what));
  std::optional<glm::vec3> rotation;
  // An absent rotation stays empty, which Move takes as leaving the angles alone.
  if (const YamlNode r = value["rotation"]) rotation = doc.read_vec3(r);
  return std::make_unique<Move>(std::move(path), to, rotation);
}

std::unique_ptr<Action> read_walk(const YamlDocument& doc, const YamlNode& value) {
  constexpr std::string_view what = "a walk {object: PATH, to: [x, y, z], speed: S}";
  std::string path = read_target(doc, value, {"object", "to", "speed"}, what);
  const glm::vec3 to = doc.read_vec3(doc.require(value, "to", what));
  // The node is kept beside the number so that the error below points at the speed and quotes it
  // as written.
  const YamlNode speed_node = doc.require(value, "speed", what);
  const double speed = doc.read_float(speed_node);
  // A speed of 0 is accepted; -1 fails here.
  if (speed < 0) doc.fail(speed_node, "expected a speed of 0 or more, found " + speed_node.text());
  return std::make_unique<Walk>(std::move(path), to, speed);
}

std::unique_ptr<Action> read_toggle(const YamlDocument& doc, const YamlNode& value) {
  constexpr std::string_view what = "a toggle {object: PATH, on: BOOL}";
  std::string path = read_target(doc, value, {"object", "on"}, what);
  return std::make_unique<SetToggle>(std::move(path),
                                     doc.read_bool(doc.require(value, "on", what)));
}

std::unique_ptr<Action> read_slider(const YamlDocument& doc, const YamlNode& value) {
  constexpr std::string_view what = "a slider {object: PATH, value: F}";
  std::string path = read_target(doc, value, {"object", "value"}, what);
  return std::make_unique<SetSlider>(std::move(path),
                                     read_float32(doc, doc.require(value, "value", what)));
}

std::unique_ptr<Action> read_call(const YamlDocument& doc, const YamlNode& value) {
  constexpr std::string_view what =
      "a call {object: PATH, component: TYPE, method: NAME, args: [...]}";
  std::string path = read_target(doc, value, {"object", "component", "method", "args"}, what);
  const engine::TypeInfo& type = read_type(doc, doc.require(value, "component", what));
  // An unknown operation is reported by the check before the run, with the type's operations.
  const YamlNode method = doc.require(value, "method", what);
  // The result is dropped: the call is made only to fail now if the method's name is not a string.
  doc.read_string(method);
  // Absent or null arguments pass and are handed on as they are; anything else must be a sequence.
  const YamlNode args = value["args"];
  if (args && !args.is_null()) doc.expect_sequence(args, "the arguments");
  return std::make_unique<Call>(std::move(path), type, method, args);
}

std::unique_ptr<Action> read_set(const YamlDocument& doc, const YamlNode& value) {
  constexpr std::string_view what = "a set {object: PATH, component: TYPE, field: NAME, value: V}";
  std::string path = read_target(doc, value, {"object", "component", "field", "value"}, what);
  const engine::TypeInfo& type = read_type(doc, doc.require(value, "component", what));
  const YamlNode field = doc.require(value, "field", what);
  engine::Kind kind = read_field(doc, type, field);
  // A read-only field has a valid kind and passes read_field, so its flag needs a test of its own.
  if (const engine::FieldInfo* info = type.find_field(field.text());
      info && (info->flags & engine::ReadOnly)) {
    doc.fail(field, "field '" + std::string(field.text()) + "' of " + type.display_name() +
                        " is read-only: expectations read it, steps cannot set it");
  }
  // The value is required last, so a wrong component or field is reported before a missing value.
  return std::make_unique<SetField>(std::move(path), type, field.text(), std::move(kind),
                                    doc.require(value, "value", what));
}

std::unique_ptr<Action> read_ads(const YamlDocument& doc, const YamlNode& value) {
  constexpr std::string_view what = "the advert state {rewarded_ready: BOOL}";
  doc.expect_map(value, what);
  doc.check_keys(value, {"rewarded_ready"}, what);
  return std::make_unique<SetAdState>(doc.read_bool(doc.require(value, "rewarded_ready", what)));
}

std::unique_ptr<Action> read_reward_complete(const YamlDocument& doc, const YamlNode& value) {
  // The step has no opposite, so false is refused instead of being silently ignored.
  if (!doc.read_bool(value)) doc.fail(value, "expected true (a rewarded video watched to its end)");
  return std::make_unique<RewardComplete>();
}

std::unique_ptr<Action> read_drive(const YamlDocument& doc, const YamlNode& value) {
  constexpr std::string_view what = "a drive {throttle: F, steer: F, brake: F}";
  doc.expect_map(value, what);
  doc.check_keys(value, {"throttle", "steer", "brake"}, what);
  // Starts from the default input each time, not from the previous drive step: after {throttle:
  // 1}, a step {steer: 0.5} passes on the default throttle.
  DriveInput input;
  if (const YamlNode n = value["throttle"]) input.throttle = read_float32(doc, n);
  if (const YamlNode n = value["steer"]) input.steer = read_float32(doc, n);
  if (const YamlNode n = value["brake"]) input.brake = read_float32(doc, n);
  return std::make_unique<Drive>(input);
}

std::unique_ptr<Action> read_joystick(const YamlDocument& doc, const YamlNode& value) {
  constexpr std::string_view what = "joystick axes {x: F, y: F}";
  doc.expect_map(value, what);
  doc.check_keys(value, {"x", "y"}, what);
  const YamlNode x = value["x"];
  const YamlNode y = value["y"];
  // An axis left out is 0, so {x: 0.5} gives (0.5, 0) and an empty map gives (0, 0).
  return std::make_unique<JoystickAction>(x ? read_float32(doc, x) : 0.0f,
                                          y ? read_float32(doc, y) : 0.0f);
}

struct Entry {
  std::string_view name;
  Reader read;
};

// The size must match the number of rows. One row too many does not compile, but one too few
// leaves an entry with an empty name and a null reader, which read_action would call for an empty
// name. The order here is also the order of action_names.
constexpr std::array<Entry, 17> kActions = {{
    {"press", read_press<Press::Click>},
    {"down", read_press<Press::Down>},
    {"up", read_press<Press::Up>},
    {"key_down", read_key<true>},
    {"key_up", read_key<false>},
    {"move", read_move},
    {"walk", read_walk},
    {"toggle", read_toggle},
    {"slider", read_slider},
    {"show", read_set_active<true>},
    {"hide", read_set_active<false>},
    {"call", read_call},
    {"set", read_set},
    {"ads", read_ads},
    {"reward_complete", read_reward_complete},
    {"drive", read_drive},
    {"joystick", read_joystick},
}};

}  // namespace

// Joined once, on the first call, and kept for the life of the program, so callers may hold the
// reference.
const std::string& action_names() {
  static const std::string names = [] {
    std::string out;
    // The separator goes before each name but the first: "press, down, up" and so on.
    for (const Entry& e : kActions) out += (out.empty() ? "" : ", ") + std::string(e.name);
    return out;
  }();
  return names;
}

// Returns null for a name that is not in the table, which leaves the error to the caller. A known
// name with a wrong value fails inside its reader instead.
std::unique_ptr<Action> read_action(const YamlDocument& doc, std::string_view kind,
                                    const YamlNode& value) {
  for (const Entry& e : kActions) {
    if (e.name == kind) return e.read(doc, value);
  }
  return nullptr;
}

}  // namespace app
