#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/scene/Entity.h"

namespace engine {

class SceneObject;
class Component;
struct AudioClip;
struct Sprite;
struct Texture;
class Material;
struct Mesh;

struct Value;
using ValueList = std::vector<Value>;
using ValueRecord = std::vector<std::pair<std::string, Value>>;

// One persistent listener of an event: a public operation of a component, with at most one
// argument.
struct EventBinding {
  Ref<Component> target;
  std::string method;
  std::shared_ptr<Value> arg;  // null when the operation takes no argument
};
using EventBindings = std::vector<EventBinding>;

// A template: an object tree kept outside every scene, copied at run time.
struct Template {
  std::string name;
  std::shared_ptr<SceneObject> root;
};

// The type-erased form of a designer-set field, used by scene files, scenario steps and copies
// of templates. Integers and floats are kept wide; conversion to the field's C++ type checks
// the range.
struct Value {
  using Storage =
      std::variant<std::monostate, bool, std::int64_t, double, std::string, glm::vec3, glm::vec4,
                   Ref<SceneObject>, Ref<Component>, std::shared_ptr<Template>,
                   std::shared_ptr<AudioClip>, std::shared_ptr<Sprite>, std::shared_ptr<Texture>,
                   std::shared_ptr<Material>, ValueList, ValueRecord, EventBindings,
                   std::shared_ptr<Mesh>>;
  Storage data;

  template <class T>
  static constexpr bool is_alternative = []<std::size_t... I>(std::index_sequence<I...>) {
    return (std::is_same_v<T, std::variant_alternative_t<I, Storage>> || ...);
  }
  (std::make_index_sequence<std::variant_size_v<Storage>>{});

  Value() = default;
  // Built only from the exact alternatives, so that no reference conversion is considered.
  template <class T>
  requires is_alternative<std::remove_cvref_t<T>> Value(T&& v)
      : data(std::in_place_type<std::remove_cvref_t<T>>, std::forward<T>(v)) {}
  Value(int v) : data(std::int64_t{v}) {}
  Value(float v) : data(double{v}) {}
  Value(const char* v) : data(std::string(v)) {}

  bool is_null() const { return std::holds_alternative<std::monostate>(data); }
  template <class T>
  bool is() const {
    return std::holds_alternative<T>(data);
  }
  template <class T>
  const T* get_if() const {
    return std::get_if<T>(&data);
  }
  template <class T>
  T* get_if() {
    return std::get_if<T>(&data);
  }

  // An integer or a float as a number; empty for every other kind.
  std::optional<double> as_number() const {
    if (auto i = get_if<std::int64_t>()) return static_cast<double>(*i);
    if (auto d = get_if<double>()) return *d;
    return std::nullopt;
  }

  // A short human-readable form for messages and timelines: 3, 2.5, "text", [1, 2, 3], /Path.
  std::string describe() const;
  // What kind of value this is, for "expected X, found Y" messages.
  const char* kind_name() const;
};

// Equality as an expectation sees it: numbers compare across int/float within tolerance,
// vectors and colours component-wise within tolerance, references by target.
bool values_equal(const Value& a, const Value& b, double tolerance = 1e-4);

// Thrown when a Value does not fit the field or argument it is written to.
class ValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
