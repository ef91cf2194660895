/*
 * Keeps the table of named types and moves values in and out of components by name. Registrations
 * fill the table; after that get_field, set_field and call_method look a name up in the
 * component's TypeInfo and run the getter, setter or invoker stored there. Those closures convert
 * through FieldTraits, which leans on the detail functions at the end. Bad input surfaces as a
 * ValueError, and layers it passes through put the field, record or operation name in front.
 */
#include "platform/scene/Registry.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// The detail pointers may be null, so each use falls back to a generic word. Lists recurse into
// their element: a list of lists of int reads "list of list of int".
std::string Kind::describe() const {
  switch (tag) {
    case Bool:
      return "bool";
    case Int:
      return "int";
    case Float:
      return "float";
    case String:
      return "string";
    case Vec3:
      return "3D vector [x, y, z]";
    case Color:
      return "colour [r, g, b, a]";
    case Enum: {
      std::string out = enumeration && !enumeration->name.empty() ? enumeration->name : "enum";
      if (enumeration && !enumeration->values.empty()) {
        out += " (";
        for (std::size_t i = 0; i < enumeration->values.size(); ++i) {
          if (i) out += ", ";
          out += enumeration->values[i].first;
        }
        out += ")";
      }
      return out;
    }
    case Object:
      return "scene object {ref: PATH}";
    case ComponentRef:
      return (component ? component->display_name() : "component") + " component {ref: PATH}";
    case Placement:
      return "placement {ref: PATH}";
    case TemplateRef:
      return "template {template: NAME}";
    case Clip:
      return "clip name";
    case SpriteRef:
      return "sprite name";
    case TextureRef:
      return "texture name";
    case MaterialRef:
      return "material name";
    case MeshRef:
      return "mesh name";
    case List:
      return "list of " + (element ? element->describe() : std::string("values"));
    case Record:
      return (record && !record->name.empty() ? record->name : "record") + std::string(" record");
    case Event:
      return "event bindings";
    case ScalarMap:
      return "map of names to bool, int or float values";
  }
  return "value";
}

// The result points into `values`, so it holds only until that table is replaced. Null means the
// name is unknown.
const std::int64_t* EnumInfo::find(std::string_view value_name) const {
  for (const auto& [n, v] : values) {
    if (n == value_name) return &v;
  }
  return nullptr;
}

// When two names share a number, the one listed first is given.
std::string EnumInfo::name_of(std::int64_t value) const {
  for (const auto& [n, v] : values) {
    if (v == value) return n;
  }
  return std::to_string(value);
}

const FieldInfo* RecordInfo::find_field(std::string_view field) const {
  for (const auto& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

const FieldInfo* TypeInfo::find_field(std::string_view field) const {
  for (const auto& f : fields) {
    if (f.name == field) return &f;
  }
  return nullptr;
}

// Overloads come back in registration order, which call_method uses as their priority.
std::vector<const MethodInfo*> TypeInfo::find_methods(std::string_view method) const {
  std::vector<const MethodInfo*> out;
  for (const auto& m : methods) {
    if (m.name == method) out.push_back(&m);
  }
  return out;
}

// Built on first use, so a registration running in any file's static initialiser finds it ready,
// whatever the order of those files.
Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

const TypeInfo* Registry::find_type(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second;
}

// The table keeps a pointer, not a copy: fields and methods are added by the registration chain
// after this call and must still show up in lookups.
void Registry::add_type(TypeInfo& info) {
  if (claim("component type", info.name, info.cpp_name)) types_.emplace(info.name, &info);
}

// Enumerations and records are claimed only to detect clashes; fields reach them through their
// Kind, not by name.
void Registry::add_enum(const EnumInfo& info) { claim("enumeration", info.name, info.cpp_name); }

void Registry::add_record(const RecordInfo& info) { claim("record", info.name, info.cpp_name); }

bool Registry::claim(std::string_view what, const std::string& name, const std::string& cpp_name) {
  // The category is part of the key, so a record and an enumeration may share a name. An existing
  // holder stays in place, and even the same C++ type registered twice counts as a conflict.
  const auto [holder, claimed] =
      holders_.try_emplace(std::string(what) + " '" + name + "'", cpp_name);
  if (claimed) return true;
  // Alphabetical, so that the message does not depend on the order in which files were linked.
  const auto [first, second] = std::minmax(holder->second, cpp_name);
  conflicts_.insert(holder->first + " is registered twice: by " + first + " and by " + second);
  return false;
}

void FieldTraits<ScalarMap>::check_entry(const std::string& name, const Value& value) {
  if (value.is<bool>()) return;
  if (const auto* i = value.get_if<std::int64_t>()) {
    // The integer 3000000000 fails here, while the double 3000000000.0 passes the float check
    // below.
    if (*i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max()) return;
    throw ValueError("'" + name + "': the integer " + std::to_string(*i) +
                     " is out of the int range");
  }
  if (const auto* d = value.get_if<double>()) {
    // The finite test turns away NaN and infinities; the second stops doubles such as 1e39 that a
    // float cannot hold.
    if (std::isfinite(*d) && std::abs(*d) <= std::numeric_limits<float>::max()) return;
    throw ValueError("'" + name + "': " + value.describe() + " is out of the float range");
  }
  throw ValueError("'" + name + "': expected a bool, an int or a float, found " +
                   value.kind_name() + " " + value.describe());
}

ScalarMap FieldTraits<ScalarMap>::from_value(const Value& v) {
  if (v.is_null()) return {};
  const auto* record = v.get_if<ValueRecord>();
  if (!record) detail::wrong_kind(v, kind());
  // Checks every entry before anything is copied, so one bad entry rejects the whole map.
  for (const auto& [name, value] : *record) check_entry(name, value);
  return {*record};
}

// ---- access by name -------------------------------------------------------------------------

Value get_field(const Component& component, std::string_view field) {
  // Tested before the type's own fields, so a registered field called "enabled" would not be
  // reached.
  if (field == "enabled") return Value(component.enabled());
  const TypeInfo& type = component.type();
  const FieldInfo* f = type.find_field(field);
  if (!f) throw ValueError(type.display_name() + " has no field '" + std::string(field) + "'");
  // The getter casts its void pointer straight to the registered type, so self_of must first
  // adjust the component's address to that type. The const_cast only satisfies self_of; the getter
  // takes a const pointer.
  return f->get(type.self_of(const_cast<Component&>(component)));
}

void set_field(Component& component, std::string_view field, const Value& value) {
  if (field == "enabled") {
    component.set_enabled(FieldTraits<bool>::from_value(value));
    return;
  }
  const TypeInfo& type = component.type();
  const FieldInfo* f = type.find_field(field);
  if (!f) throw ValueError(type.display_name() + " has no field '" + std::string(field) + "'");
  // Adds the context the converter lacks: 300 for an 8-bit unsigned field gives "field 'count' of
  // Door: integer 300 is out of range [0, 255]".
  try {
    f->set(type.self_of(component), value);
  } catch (const ValueError& e) {
    throw ValueError("field '" + std::string(field) + "' of " + type.display_name() + ": " +
                     e.what());
  }
}

Value call_method(Component& component, std::string_view method, const ValueList& args) {
  const TypeInfo& type = component.type();
  const auto candidates = type.find_methods(method);
  if (candidates.empty()) {
    throw ValueError(type.display_name() + " has no operation '" + std::string(method) + "'");
  }
  // A lone candidate is invoked without asking `fits`, so a bad argument is reported by its own
  // conversion error instead of the vague overload message. The catch also covers a ValueError
  // thrown by the operation itself.
  if (candidates.size() == 1) {
    try {
      return candidates.front()->invoke(&component, args);
    } catch (const ValueError& e) {
      throw ValueError(type.display_name() + "." + std::string(method) + ": " + e.what());
    }
  }
  // The first fitting overload wins, even if a later one matches more closely. Arguments are
  // converted twice, once for the test and once for the call.
  for (const MethodInfo* m : candidates) {
    if (m->fits(args)) return m->invoke(&component, args);
  }
  throw ValueError(type.display_name() + "." + std::string(method) +
                   ": no overload takes these arguments");
}

// ---- conversions ----------------------------------------------------------------------------

namespace detail {

// Declared noreturn: converters call it as their last statement in place of a return.
void wrong_kind(const Value& value, const Kind& expected) {
  throw ValueError("expected " + expected.describe() + ", found " + value.kind_name() + " " +
                   value.describe());
}

void read_only_field(const std::string& name) { throw ValueError("'" + name + "' is read-only"); }

// Raised before any argument is indexed, so a short list is never read past its end.
void wrong_argument_count(std::size_t expected, std::size_t given) {
  throw ValueError("takes " + std::to_string(expected) + " argument(s), given " +
                   std::to_string(given));
}

// Both bounds are inclusive and come from the target C++ type. Only a stored integer is accepted;
// a double is refused even when it is whole.
std::int64_t int_from_value(const Value& value, std::int64_t lo, std::int64_t hi) {
  const std::int64_t* i = value.get_if<std::int64_t>();
  if (!i) wrong_kind(value, Kind{Kind::Int});
  if (*i < lo || *i > hi) {
    throw ValueError("integer " + std::to_string(*i) + " is out of range [" + std::to_string(lo) +
                     ", " + std::to_string(hi) + "]");
  }
  return *i;
}

double float_from_value(const Value& value) {
  if (const std::optional<double> number = value.as_number()) return *number;
  wrong_kind(value, Kind{Kind::Float});
}

std::int64_t enum_from_value(const Value& value, const EnumInfo& info) {
  Kind kind{Kind::Enum};
  kind.enumeration = &info;
  if (auto s = value.get_if<std::string>()) {
    if (const std::int64_t* v = info.find(*s)) return *v;
    throw ValueError("expected " + kind.describe() + ", found \"" + *s + "\"");
  }
  // Numbers are taken without a table check. Enum fields are read out as integers, so this lets a
  // value without a name survive being read and written back.
  if (auto i = value.get_if<std::int64_t>()) return *i;
  wrong_kind(value, kind);
}

// Callers static_cast the result to the wanted type, so a non-null return must have passed a type
// check or come from a lookup for that type.
Component* component_from_value(const Value& value, const TypeInfo& wanted) {
  Kind kind{Kind::ComponentRef};
  kind.component = &wanted;
  if (auto c = value.get_if<Ref<Component>>()) {
    // A destroyed target reads like an unset one: the field becomes null and no error is raised.
    if (!c->get()) return nullptr;
    if (!wanted.is_instance(**c)) {
      throw ValueError("expected " + kind.describe() + ", found " + (*c)->type().display_name() +
                       " on " + (*c)->object().path());
    }
    return c->get();
  }
  // An object may stand in for its component: the reference resolves to the wanted component found
  // on it.
  if (auto o = value.get_if<Ref<SceneObject>>()) {
    if (!o->get()) return nullptr;
    Component* found = (*o)->find_component(wanted);
    if (!found) {
      throw ValueError((*o)->path() + " has no " + wanted.display_name() + " component");
    }
    return found;
  }
  wrong_kind(value, kind);
}

Value record_to_value(const RecordInfo& info, const void* record) {
  ValueRecord out;
  out.reserve(info.fields.size());
  for (const FieldInfo& f : info.fields) out.emplace_back(f.name, f.get(record));
  return Value(std::move(out));
}

// Writes only the fields that are named; the others keep what the record already holds, which is
// the struct's defaults when called from FieldTraits. With a repeated name the last value stays.
void record_from_value(const RecordInfo& info, void* record, const Value& value) {
  const ValueRecord* fields = value.get_if<ValueRecord>();
  if (!fields) {
    Kind kind{Kind::Record};
    kind.record = &info;
    wrong_kind(value, kind);
  }
  for (const auto& [name, v] : *fields) {
    const FieldInfo* f = info.find_field(name);
    if (!f) throw ValueError(info.name + " has no field '" + name + "'");
    // Errors nest from the outside in, as in "field 'a' of Outer: field 'b' of Inner: ...". Fields
    // before the bad one are already written, but FieldTraits fills a local record, so the
    // destination is untouched.
    try {
      f->set(record, v);
    } catch (const ValueError& e) {
      throw ValueError("field '" + name + "' of " + info.name + ": " + e.what());
    }
  }
}

}  // namespace detail
}  // namespace engine
