#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/scene/EngineService.h"
#include "platform/scene/Value.h"

namespace engine {

class Engine;

// The bridge to Android classes, headless: nothing is executed. Each request is recorded and
// answered so that game code runs on: creating an object gives a fresh handle, reading a
// static field gives the field's value for the few Intent constants the game uses and a
// handle to a system object otherwise (the same handle each time), and a call gives nothing,
// except that Intent builder methods give back their Intent.
//
// Building an Intent (creating it, its setters, reading constants) is silent. A call on a
// system object is what would reach Android: starting an activity with a plain-text send
// Intent is a share, put on the timeline as "share" {subject, text} and counted; any other
// call on a system object goes on the timeline as "android" {call, object, args}. A call on a
// null or unknown handle throws, as the Android runtime would.
class AndroidBridge : public EngineService {
 public:
  // The engine's Android player class, whose static kCurrentActivity field is the activity
  // hosting the game.
  static constexpr const char* kPlayerClass = "engine.android.Player";
  static constexpr const char* kCurrentActivity = "currentActivity";

  // A handle to an Android object; id 0 is null.
  struct Object {
    std::int64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const Object&, const Object&) = default;
  };

  // A value crossing the bridge: nothing, a plain value or an object.
  struct Arg {
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Object> data;

    Arg() = default;
    Arg(bool v) : data(v) {}
    Arg(int v) : data(std::int64_t{v}) {}
    Arg(std::int64_t v) : data(v) {}
    Arg(double v) : data(v) {}
    Arg(const char* v) : data(std::string(v)) {}
    Arg(std::string v) : data(std::move(v)) {}
    Arg(Object v) : data(v) {}

    bool is_null() const { return std::holds_alternative<std::monostate>(data); }
    const std::string* string() const { return std::get_if<std::string>(&data); }
    Object object() const;  // null unless the value is an object
    // For the timeline: an object reads as "android object #3".
    Value to_value() const;
  };
  using Args = std::vector<Arg>;

  struct Request {
    std::string operation;   // "create_object", "get_static" or "call"
    std::string class_name;  // the class created or read, or the class of the object called
    std::string member;      // the field read or the method called; empty for create_object
    Object object;           // the object created, read or called
    Args args;
  };

  struct Share {
    std::string subject;
    std::string text;
  };

  explicit AndroidBridge(Engine& engine) : engine_(engine) {}

  Object create_object(const std::string& class_name, Args args = {});
  Arg get_static(const std::string& class_name, const std::string& field);
  Arg call(Object object, const std::string& method, Args args = {});

  // The share sheet reached directly, as a recognised send Intent is.
  void share_text(std::string subject, std::string text);

  const std::vector<Request>& requests() const { return requests_; }
  const std::vector<Share>& shares() const { return shares_; }
  // Shares matching the subject and the text, each when given.
  int share_count(std::optional<std::string_view> subject = std::nullopt,
                  std::optional<std::string_view> text = std::nullopt) const;

 private:
  struct ObjectState {
    std::string class_name;
    bool system = false;  // read from a static field, not built by the game
    std::string action;
    std::string type;
    std::map<std::string, Arg, std::less<>> extras;
  };

  Object new_object(std::string class_name, bool system);
  Arg intent_call(Object intent, ObjectState& state, const std::string& method, const Args& args);
  void system_call(const ObjectState& target, const std::string& method, const Args& args);
  std::string extra_text(const ObjectState& intent, std::string_view key) const;

  Engine& engine_;
  std::vector<Request> requests_;
  std::vector<Share> shares_;
  std::map<std::int64_t, ObjectState> objects_;
  std::map<std::string, Object, std::less<>> statics_;
  std::int64_t next_id_ = 1;
};

}  // namespace engine
