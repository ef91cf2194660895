/*
 * Answers Android calls from bookkeeping: a handle is an id into a map of object states, and
 * requests are logged as they are answered. A call is routed by the origin of its handle. Objects
 * the game created can only collect Intent fields, while calls on objects read from static fields
 * reach the timeline. The action, type and extras gathered by an Intent's setters are read back at
 * startActivity to decide whether it is a share.
 */
#include "platform/services/AndroidBridge.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/Engine.h"

namespace engine {

namespace {

constexpr std::string_view kIntentClass = "android.content.Intent";
constexpr std::string_view kActionSend = "android.intent.action.SEND";
constexpr std::string_view kExtraSubject = "android.intent.extra.SUBJECT";
constexpr std::string_view kExtraText = "android.intent.extra.TEXT";

// The Intent constants game code reads; their values are Android's.
const std::string* intent_constant(std::string_view field) {
  // Static storage keeps the returned pointer valid after the call, and std::less<> allows lookup
  // by string_view without building a string.
  static const std::map<std::string, std::string, std::less<>> constants = {
      {"ACTION_SEND", std::string(kActionSend)},     {"ACTION_VIEW", "android.intent.action.VIEW"},
      {"EXTRA_SUBJECT", std::string(kExtraSubject)}, {"EXTRA_TEXT", std::string(kExtraText)},
      {"EXTRA_TITLE", "android.intent.extra.TITLE"},
  };
  auto it = constants.find(field);
  return it == constants.end() ? nullptr : &it->second;
}

bool starts_with_any(std::string_view name, std::initializer_list<std::string_view> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](std::string_view p) { return name.starts_with(p); });
}

}  // namespace

AndroidBridge::Object AndroidBridge::Arg::object() const {
  const Object* o = std::get_if<Object>(&data);
  return o ? *o : Object{};
}

Value AndroidBridge::Arg::to_value() const {
  return std::visit(
      [](const auto& v) -> Value {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return Value();
        } else if constexpr (std::is_same_v<T, Object>) {
          // Value has no alternative for an Android handle, so the id goes out as text.
          return Value("android object #" + std::to_string(v.id));
        } else {
          return Value(v);
        }
      },
      data);
}

AndroidBridge::Object AndroidBridge::new_object(std::string class_name, bool system) {
  // Ids count up from 1 and are not reused, which leaves 0 free to mean null.
  const Object object{next_id_++};
  objects_[object.id] = ObjectState{std::move(class_name), system, {}, {}, {}};
  return object;
}

AndroidBridge::Object AndroidBridge::create_object(const std::string& class_name, Args args) {
  const Object object = new_object(class_name, false);
  // Constructor arguments are recorded but not interpreted; an Intent gets its action from
  // setAction alone.
  requests_.push_back({"create_object", class_name, {}, object, std::move(args)});
  return object;
}

AndroidBridge::Arg AndroidBridge::get_static(const std::string& class_name,
                                             const std::string& field) {
  if (class_name == kIntentClass) {
    if (const std::string* constant = intent_constant(field)) {
      requests_.push_back({"get_static", class_name, field, {}, {}});
      return Arg(*constant);
    }
  }
  // The key doubles as the new object's class name, so a call on the activity appears on the
  // timeline under "engine.android.Player.currentActivity".
  const std::string key = class_name + "." + field;
  auto it = statics_.find(key);
  if (it == statics_.end()) it = statics_.emplace(key, new_object(key, true)).first;
  const Object object = it->second;
  requests_.push_back({"get_static", class_name, field, object, {}});
  return Arg(object);
}

AndroidBridge::Arg AndroidBridge::call(Object object, const std::string& method, Args args) {
  auto it = objects_.find(object.id);
  const std::string class_name = it != objects_.end() ? it->second.class_name : std::string();
  // Recorded before the handle is checked, so a call that throws still shows in requests(), with
  // an empty class name. The arguments are copied because they are used again below.
  requests_.push_back({"call", class_name, method, object, args});
  if (it == objects_.end()) {
    throw std::runtime_error("Android call " + method + " on " +
                             (object ? "an unknown object" : std::string("a null object")));
  }
  ObjectState& state = it->second;
  if (!state.system) {
    // Objects the game built from any class but Intent accept every method and answer with
    // nothing.
    return state.class_name == kIntentClass ? intent_call(object, state, method, args) : Arg();
  }
  system_call(state, method, args);
  return {};
}

AndroidBridge::Arg AndroidBridge::intent_call(Object intent, ObjectState& state,
                                              const std::string& method, const Args& args) {
  const std::string* first = args.empty() ? nullptr : args[0].string();
  if (method == "setAction" && first) state.action = *first;
  if (method == "setType" && first) state.type = *first;
  // The value stays an Arg, so its type survives until extra_text reads it; a repeated key
  // replaces the earlier value.
  if (method == "putExtra" && first && args.size() == 2) state.extras[*first] = args[1];
  // Intent's setters return the Intent itself, so that calls can be chained.
  if (starts_with_any(method, {"set", "put", "add"})) return Arg(intent);
  return {};
}

void AndroidBridge::system_call(const ObjectState& target, const std::string& method,
                                const Args& args) {
  if (method == "startActivity" && args.size() == 1) {
    // An argument that is not an object yields id 0, which is never in the map, so the call falls
    // through to the plain "android" event.
    auto intent = objects_.find(args[0].object().id);
    // Action and type must both match exactly; an Intent with ACTION_VIEW, or one without a type,
    // is reported as an ordinary call.
    if (intent != objects_.end() && intent->second.class_name == kIntentClass &&
        intent->second.action == kActionSend && intent->second.type == "text/plain") {
      share_text(extra_text(intent->second, kExtraSubject), extra_text(intent->second, kExtraText));
      return;
    }
  }
  ValueList values;
  for (const Arg& a : args) values.push_back(a.to_value());
  engine_.timeline().emit("android", {{"call", Value(method)},
                                      {"object", Value(target.class_name)},
                                      {"args", Value(std::move(values))}});
}

// A missing extra gives empty text. One that is not a string is rendered through Value, so an
// integer 5 is shared as "5".
std::string AndroidBridge::extra_text(const ObjectState& intent, std::string_view key) const {
  auto it = intent.extras.find(key);
  if (it == intent.extras.end()) return {};
  const std::string* s = it->second.string();
  return s ? *s : it->second.to_value().describe();
}

void AndroidBridge::share_text(std::string subject, std::string text) {
  // The event is built from copies, so the strings can still be moved into shares_ afterwards.
  engine_.timeline().emit("share", {{"subject", Value(subject)}, {"text", Value(text)}});
  shares_.push_back({std::move(subject), std::move(text)});
}

int AndroidBridge::share_count(std::optional<std::string_view> subject,
                               std::optional<std::string_view> text) const {
  return static_cast<int>(std::count_if(shares_.begin(), shares_.end(), [&](const Share& s) {
    // A filter left out matches everything: with only a subject given, the text is ignored, and
    // with neither the result is the total.
    return (!subject || s.subject == *subject) && (!text || s.text == *text);
  }));
}

}  // namespace engine
