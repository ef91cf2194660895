/*
 * Turns a type-erased value into text and compares two values within a tolerance. Both go by the
 * variant's active alternative and recurse through lists and records, so a nested value follows
 * the same rules as a top-level one. Comparison settles numbers, vectors and containers first,
 * then null and reference targets, and leaves what remains to a kind check and a plain ==.
 */
#include "platform/scene/Value.h"

#include <cmath>
#include <sstream>

#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace engine {

namespace {
// Six significant digits without trailing zeros: 2.5 gives 2.5, 3.0 gives 3 and 1234567.0 gives
// 1.23457e+06.
std::string number(double v) {
  std::ostringstream out;
  out.precision(6);
  out << v;
  return out.str();
}

// Components are widened from float to double, and the six digits of number() hide the widening
// error: 0.1f still prints as 0.1.
template <class V>
std::string vector_text(const V& v, int n) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) {
    if (i) out += ", ";
    out += number(v[i]);
  }
  return out + "]";
}
}  // namespace

// The case numbers are positions in Value::Storage, so inserting or reordering an alternative
// there shifts these names without a compile error. An index outside the list, as a valueless
// variant has, gives "value".
const char* Value::kind_name() const {
  switch (data.index()) {
    case 0:
      return "null";
    case 1:
      return "bool";
    case 2:
      return "int";
    case 3:
      return "float";
    case 4:
      return "string";
    case 5:
      return "3D vector";
    case 6:
      return "colour";
    case 7:
      return "object reference";
    case 8:
      return "component reference";
    case 9:
      return "template";
    case 10:
      return "clip";
    case 11:
      return "sprite";
    case 12:
      return "texture";
    case 13:
      return "material";
    case 14:
      return "list";
    case 15:
      return "record";
    case 16:
      return "event bindings";
    case 17:
      return "mesh";
  }
  return "value";
}

std::string Value::describe() const {
  // One overload per alternative of Value::Storage; std::visit needs a match for each of them, so
  // a new alternative needs an overload here too.
  struct Describe {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(std::int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const { return number(d); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const glm::vec3& v) const { return vector_text(v, 3); }
    std::string operator()(const glm::vec4& v) const { return vector_text(v, 4); }
    std::string operator()(const Ref<SceneObject>& r) const {
      // was_set() tells a reference whose target has gone from one that was never assigned.
      return r ? r->path() : r.was_set() ? "(destroyed object)" : "null";
    }
    std::string operator()(const Ref<Component>& r) const {
      if (!r) return r.was_set() ? "(destroyed component)" : "null";
      return r->object().path() + " " + r->type().display_name();
    }
    std::string operator()(const std::shared_ptr<Template>& t) const {
      return t ? "template " + t->name : "null";
    }
    std::string operator()(const std::shared_ptr<AudioClip>& a) const {
      return a ? "clip " + a->name : "null";
    }
    std::string operator()(const std::shared_ptr<Sprite>& a) const {
      return a ? "sprite " + a->name : "null";
    }
    std::string operator()(const std::shared_ptr<Texture>& a) const {
      return a ? "texture " + a->name : "null";
    }
    std::string operator()(const std::shared_ptr<Material>& a) const {
      return a ? "material " + a->name : "null";
    }
    std::string operator()(const ValueList& list) const {
      std::string out = "[";
      for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ", ";
        // Recursing through describe() keeps the quotes on nested strings: a list of 3 and "a"
        // reads [3, "a"].
        out += list[i].describe();
      }
      return out + "]";
    }
    std::string operator()(const ValueRecord& record) const {
      std::string out = "{";
      for (std::size_t i = 0; i < record.size(); ++i) {
        if (i) out += ", ";
        out += record[i].first + ": " + record[i].second.describe();
      }
      return out + "}";
    }
    std::string operator()(const EventBindings& bindings) const {
      return std::to_string(bindings.size()) + " bindings";
    }
    std::string operator()(const std::shared_ptr<Mesh>& a) const {
      return a ? "mesh " + a->name : "null";
    }
  };
  return std::visit(Describe{}, data);
}

bool values_equal(const Value& a, const Value& b, double tolerance) {
  // Booleans are not numbers here, so true and 1 differ. Integers are compared as doubles, which
  // are exact only up to 2^53.
  const std::optional<double> x = a.as_number(), y = b.as_number();
  // The bound is inclusive and absolute: with the default 1e-4, 3 equals 3.00005 but not 3.001.
  if (x && y) return std::abs(*x - *y) <= tolerance;
  if (auto va = a.get_if<glm::vec3>()) {
    auto vb = b.get_if<glm::vec3>();
    if (!vb) return false;
    for (int i = 0; i < 3; ++i) {
      if (std::abs((*va)[i] - (*vb)[i]) > tolerance) return false;
    }
    return true;
  }
  if (auto ca = a.get_if<glm::vec4>()) {
    auto cb = b.get_if<glm::vec4>();
    if (!cb) return false;
    for (int i = 0; i < 4; ++i) {
      if (std::abs((*ca)[i] - (*cb)[i]) > tolerance) return false;
    }
    return true;
  }
  if (auto la = a.get_if<ValueList>()) {
    auto lb = b.get_if<ValueList>();
    // Comparing the sizes first keeps the indexing of the second list in range.
    if (!lb || la->size() != lb->size()) return false;
    for (std::size_t i = 0; i < la->size(); ++i) {
      if (!values_equal((*la)[i], (*lb)[i], tolerance)) return false;
    }
    return true;
  }
  if (auto ra = a.get_if<ValueRecord>()) {
    auto rb = b.get_if<ValueRecord>();
    if (!rb || ra->size() != rb->size()) return false;
    for (std::size_t i = 0; i < ra->size(); ++i) {
      // Fields are matched by position, so {a: 1, b: 2} and {b: 2, a: 1} are not equal although
      // they hold the same fields.
      if ((*ra)[i].first != (*rb)[i].first ||
          !values_equal((*ra)[i].second, (*rb)[i].second, tolerance)) {
        return false;
      }
    }
    return true;
  }
  if (a.is_null() || b.is_null()) {
    // A destroyed reference equals null, as a designer would expect.
    auto missing = [](const Value& v) {
      if (v.is_null()) return true;
      if (auto o = v.get_if<Ref<SceneObject>>()) return !*o;
      if (auto c = v.get_if<Ref<Component>>()) return !*c;
      return false;
    };
    // Null against a destroyed reference is true; null against 0 or an empty string is false,
    // since neither counts as missing.
    return missing(a) && missing(b);
  }
  // Both kinds of reference are reduced to an Entity pointer, so that targets can be compared by
  // identity whatever the reference type.
  auto target = [](const Value& v) -> const Entity* {
    if (auto o = v.get_if<Ref<SceneObject>>()) return o->get();
    if (auto c = v.get_if<Ref<Component>>()) return c->get();
    return nullptr;
  };
  // One live target is enough to decide here. Two references without a live target go on to the
  // kind check and their own ==.
  if (target(a) || target(b)) return target(a) == target(b);
  // Equal indices are what keep std::get below from throwing.
  if (a.data.index() != b.data.index()) return false;
  return std::visit(
      [&](const auto& item) -> bool {
        using X = std::decay_t<decltype(item)>;
        // Lists and records were decided above; their types appear here because the lambda must
        // compile for each alternative. Two sets of event bindings are reported as different
        // without being examined.
        if constexpr (std::is_same_v<X, ValueList> || std::is_same_v<X, ValueRecord> ||
                      std::is_same_v<X, EventBindings>) {
          return false;
        } else {
          // Strings and booleans compare by value, assets by pointer: two sprites with the same
          // name but separate objects differ.
          return item == std::get<X>(b.data);
        }
      },
      a.data);
}

}  // namespace engine
