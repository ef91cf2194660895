/*
 * Turns YAML nodes into typed engine values: `read` switches on the declared kind and calls itself
 * again for list items and record fields, while `read_untyped` goes by how the text is written.
 * References are resolved through the scope, and assets through the asset database.
 * `read_bindings` and `read_call` look up operations by name in a component's type, then try to
 * read the written arguments against the overloads found. A value that does not fit ends in
 * `doc_.fail`, which throws a LoadError carrying the node's place, so the helpers return no error
 * codes. The overload loops catch that error to try the next candidate.
 */
#include "platform/content/ValueReader.h"

#include <cstring>
#include <optional>

#include "platform/content/AssetDb.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

namespace engine {

namespace {

// The map test comes first, so that the key is looked up only in a map. Other keys are not judged
// here; that is left to `check_keys` in the callers.
bool is_reference_map(const YamlNode& node) { return node.is_map() && node["ref"].is_defined(); }

// Gives the form `name(first, second)` for messages, with the parameter kinds as `describe` words
// them; a method without parameters gives `name()`.
std::string method_signature(const MethodInfo& m) {
  std::string out = m.name + "(";
  for (std::size_t i = 0; i < m.params.size(); ++i) out += (i ? ", " : "") + m.params[i].describe();
  return out + ")";
}

// "a Camera component", "an AudioSource component".
std::string a_or_an(const std::string& noun) {
  // The empty test must stay first, since `front()` on an empty string is undefined.
  const bool vowel = !noun.empty() && std::strchr("AEIOUaeiou", noun.front()) != nullptr;
  return (vowel ? "an " : "a ") + noun;
}

std::string operation_names(const TypeInfo& type) {
  std::string out;
  for (const MethodInfo& m : type.methods) {
    if (out.find(m.name + ",") != std::string::npos || out.ends_with(m.name)) continue;
    out += (out.empty() ? "" : ", ") + m.name;
  }
  // A type without methods still fills the brackets of the message: "(operations: none)".
  return out.empty() ? "none" : out;
}

}  // namespace

std::string component_names(const SceneObject& object) {
  std::string out;
  for (const auto& c : object.components())
    out += (out.empty() ? "" : ", ") + c->type().display_name();
  return out.empty() ? "none" : out;
}

// The tag decides which pointer of the kind is used: `enumeration` for Enum, `element` for List,
// `record` for Record. They are dereferenced without a test, so whoever builds such a kind must
// set the matching one.
Value ValueReader::read(const YamlNode& node, const Kind& kind) const {
  switch (kind.tag) {
    case Kind::Bool:
      return Value(doc_.read_bool(node));
    case Kind::Int:
      return Value(doc_.read_int(node));
    case Kind::Float:
      return Value(doc_.read_float(node));
    case Kind::String:
      return Value(doc_.read_string(node));
    case Kind::Vec3:
      return Value(doc_.read_vec3(node));
    case Kind::Color:
      return Value(doc_.read_color(node));
    case Kind::Enum:
      return read_enum(node, *kind.enumeration);
    case Kind::Object:
    case Kind::ComponentRef:
    case Kind::Placement:
    case Kind::TemplateRef:
      return read_reference(node, kind);
    case Kind::Clip:
    case Kind::SpriteRef:
    case Kind::TextureRef:
    case Kind::MaterialRef:
    case Kind::MeshRef:
      return read_asset(node, kind.tag);
    case Kind::List: {
      // A key with nothing after it gives an empty list, not an empty Value. Event and ScalarMap
      // treat null the same way, while a Record refuses it.
      if (node.is_null()) return Value(ValueList{});
      if (!node.is_sequence())
        doc_.fail(node, "expected a list of " + kind.element->describe() + ", found " +
                            YamlDocument::describe(node));
      ValueList list;
      list.reserve(node.size());
      for (const auto& item : node) list.push_back(read(item, *kind.element));
      return Value(std::move(list));
    }
    case Kind::Record:
      return read_record(node, *kind.record);
    case Kind::Event:
      return read_bindings(node);
    case Kind::ScalarMap:
      return read_scalar_map(node);
  }
  // Reached only by a tag with no case above. A new kind therefore needs its own case here before
  // files can use it.
  doc_.fail(node, "a value of unknown kind");
}

Value ValueReader::read_untyped(const YamlNode& node) const {
  if (node.is_null()) return Value();
  if (node.is_sequence()) {
    ValueList list;
    for (const auto& item : node) list.push_back(read_untyped(item));
    return Value(std::move(list));
  }
  if (node.is_map()) {
    if (is_reference_map(node)) {
      // A misspelt key such as `componet` is refused here; otherwise it would be ignored and the
      // reference would quietly mean the object instead of its component.
      doc_.check_keys(node, {"ref", "component"}, "a reference");
      if (node["component"].is_defined())
        return Value(Ref<Component>(read_component(node, nullptr)));
      return Value(Ref<SceneObject>(read_object(node)));
    }
    doc_.fail(node, "expected a value or a reference {ref: PATH}, found a map");
  }
  // Only plain text is tested for a bool or a number, so a quoted "5" stays text. The integer test
  // precedes the float test to keep 3 an integer. Both must use up the whole text: 3.5 stops the
  // integer parse at the dot and becomes a float, and 9223372036854775808, one past the int64
  // range, becomes a float too.
  if (YamlDocument::is_plain(node)) {
    const std::string_view s = node.scalar();
    bool b = false;
    if (YamlDocument::parse_bool(s, b)) return Value(b);
    std::int64_t i = 0;
    if (YamlDocument::parse_int(s, i)) return Value(i);
    double f = 0;
    if (YamlDocument::parse_float(s, f)) return Value(f);
  }
  // Also takes plain words, and numbers that are not finite: `inf` parses as a float but is
  // refused there, so it ends up as text.
  return Value(node.text());
}

// Does the lookup for both object and component references, with errors placed at the path rather
// than at the whole map.
SceneObject& ValueReader::resolve_path(const YamlNode& path_node) const {
  const std::string path = doc_.read_string(path_node);
  if (!path.starts_with('/')) {
    doc_.fail(path_node, "expected an absolute path such as /Root/Child, found '" + path + "'");
  }
  const auto found = scope_.find_path(path);
  if (found.empty()) doc_.fail(path_node, "no object at " + path + " " + scope_.where());
  // Several objects can match one path. Taking the first would make the meaning of the file depend
  // on object order, so the count is reported instead.
  if (found.size() > 1) {
    doc_.fail(path_node, "the path " + path + " matches " + std::to_string(found.size()) +
                             " objects " + scope_.where() + "; it must name exactly one");
  }
  return *found.front();
}

// Looks at `ref` alone and ignores other keys, so the callers here run `check_keys` before it.
SceneObject& ValueReader::read_object(const YamlNode& node) const {
  if (!is_reference_map(node)) {
    doc_.fail(node, "expected a scene object {ref: PATH}, found " + YamlDocument::describe(node));
  }
  return resolve_path(node["ref"]);
}

Component& ValueReader::read_component(const YamlNode& node, const TypeInfo* wanted) const {
  const std::string wanted_name = wanted ? wanted->display_name() + " component" : "component";
  if (!is_reference_map(node)) {
    doc_.fail(node, "expected " + a_or_an(wanted_name) + " {ref: PATH, component: TYPE}, found " +
                        YamlDocument::describe(node));
  }
  doc_.check_keys(node, {"ref", "component"}, "a component reference");
  SceneObject& object = resolve_path(node["ref"]);
  const YamlNode type_node = node["component"];
  // The field's type is the default and a written `component` replaces it. With `wanted` null and
  // nothing written, no type is left and the read fails below.
  const TypeInfo* type = wanted;
  if (type_node.is_defined()) {
    const std::string type_name = doc_.read_string(type_node);
    type = Registry::instance().find_type(type_name);
    if (!type) doc_.fail(type_node, "unknown component type " + YamlDocument::describe(type_node));
  }
  if (!type) {
    doc_.fail(node, "a component reference needs 'component: TYPE' here, since no type is implied");
  }
  Component* found = object.find_component(*type);
  if (!found) {
    // Points at the type when one was written, otherwise at the whole reference, because an
    // undefined node has no place of its own.
    doc_.fail(type_node.is_defined() ? type_node : node,
              object.path() + " has no " + type->display_name() +
                  " component (it has: " + component_names(object) + ")");
  }
  // A named type must fit the field: the field's type or one derived from it.
  if (wanted && !wanted->is_instance(*found)) {
    doc_.fail(type_node, "expected " + a_or_an(wanted_name) + ", found " + type->display_name() +
                             ", which is not " + a_or_an(wanted->display_name()));
  }
  return *found;
}

Value ValueReader::read_reference(const YamlNode& node, const Kind& kind) const {
  // Null is a valid value for a reference of whichever kind and gives an empty Value, so the
  // checks below see only written references.
  if (node.is_null()) return Value();
  // Templates are handled first because they use a `template` key and never have a `ref`, which
  // the checks further down insist on.
  if (kind.tag == Kind::TemplateRef) {
    if (!node.is_map() || !node["template"].is_defined()) {
      doc_.fail(node,
                "expected a template {template: NAME}, found " + YamlDocument::describe(node));
    }
    doc_.check_keys(node, {"template"}, "a template reference");
    const std::string name = doc_.read_string(node["template"]);
    auto lookup = scope_.find_template(name);
    if (!lookup.found) doc_.fail(node["template"], lookup.problem);
    return Value(std::move(lookup.found));
  }
  if (kind.tag == Kind::ComponentRef)
    return Value(Ref<Component>(read_component(node, kind.component)));
  // Tested ahead of the general check only for a better message: a template map would otherwise be
  // reported as just "a map".
  if (node.is_map() && node["template"].is_defined()) {
    doc_.fail(node, "expected " + a_or_an(kind.describe()) + ", found a template");
  }
  if (!is_reference_map(node)) {
    doc_.fail(node,
              "expected " + a_or_an(kind.describe()) + ", found " + YamlDocument::describe(node));
  }
  // Must come before `check_keys`, which would also refuse the key but could not tell the writer
  // to leave it out.
  if (node["component"].is_defined()) {
    doc_.fail(node["component"], "expected " + a_or_an(kind.describe()) +
                                     ", found a component reference: write {ref: PATH} alone");
  }
  doc_.check_keys(node, {"ref"}, "an object reference");
  return Value(Ref<SceneObject>(read_object(node)));
}

Value ValueReader::read_enum(const YamlNode& node, const EnumInfo& info) const {
  if (node.is_scalar()) {
    // `find` returns a pointer, so an entry whose value is 0 is told apart from a name that does
    // not exist. Names are tried before numbers and may be quoted; a number must be plain.
    if (const std::int64_t* v = info.find(node.text())) return Value(*v);
    std::int64_t number = 0;
    if (YamlDocument::is_plain(node) && YamlDocument::parse_int(node.text(), number))
      return Value(number);
  }
  // Built only so that `describe` can word the expected type in the message.
  Kind kind{Kind::Enum};
  kind.enumeration = &info;
  doc_.fail(node, "expected " + kind.describe() + " or its number, found " +
                      YamlDocument::describe(node));
}

// The result holds just the fields the file wrote, in file order. Fields left out are not filled
// in here, and a name cannot occur twice because the parser refuses duplicate keys.
Value ValueReader::read_record(const YamlNode& node, const RecordInfo& info) const {
  if (!node.is_map()) {
    doc_.fail(node, "expected a " + info.name + " (a map of its fields), found " +
                        YamlDocument::describe(node));
  }
  ValueRecord record;
  for (const auto& entry : node.entries()) {
    const std::string& name = entry.first.text();
    const FieldInfo* field = info.find_field(name);
    // A private field is answered exactly like an unknown one, and the list of names in the
    // message leaves it out as well.
    if (!field || (field->flags & Private)) {
      std::string names;
      for (const FieldInfo& f : info.fields) {
        if (!(f.flags & Private)) names += (names.empty() ? "" : ", ") + f.name;
      }
      doc_.fail(entry.first, "unknown field " + YamlDocument::describe(entry.first) + " of " +
                                 info.name + " (fields: " + names + ")");
    }
    record.emplace_back(name, read(entry.second, field->kind));
  }
  return Value(std::move(record));
}

Value ValueReader::read_scalar_map(const YamlNode& node) const {
  if (node.is_null()) return Value(ValueRecord{});
  if (!node.is_map()) {
    doc_.fail(node, "expected a map of names to bool, int or float values, found " +
                        YamlDocument::describe(node));
  }
  ValueRecord record;
  for (const auto& [key, item] : node.entries()) {
    const std::string name = doc_.read_string(key);
    // The kind is how the value is written: true/false, an integer or a number. Quoted text,
    // null, lists and maps are none of these.
    if (!YamlDocument::is_plain(item)) {
      doc_.fail(item, "'" + name + "': expected a bool, an int or a float, found " +
                          (item.is_scalar() ? "the quoted text " : "") +
                          YamlDocument::describe(item));
    }
    // A plain word such as `fast` comes back as text at this point, so judging the type of the
    // entry is left to `check_entry`.
    const Value value = read_untyped(item);
    try {
      FieldTraits<ScalarMap>::check_entry(name, value);
    } catch (const ValueError& e) {
      // Turns the ValueError into a LoadError, so that the message gains the file, line and column
      // of the entry.
      doc_.fail(item, e.what());
    }
    record.emplace_back(name, value);
  }
  return Value(std::move(record));
}

// For each item the target component is settled first, then the overloads of the operation on its
// type, and last the argument, since each step needs the result of the one before.
Value ValueReader::read_bindings(const YamlNode& node) const {
  if (node.is_null()) return Value(EventBindings{});
  if (!node.is_sequence()) {
    doc_.fail(
        node,
        "expected a list of bindings {target: {ref: PATH, component: TYPE}, call: NAME}, found " +
            YamlDocument::describe(node));
  }
  EventBindings bindings;
  for (const auto& item : node) {
    doc_.expect_map(item, "a binding {target, call, arg}");
    doc_.check_keys(item, {"target", "call", "arg"}, "a binding");
    const YamlNode target_node = doc_.require(item, "target", "a binding");
    const YamlNode call_node = doc_.require(item, "call", "a binding");
    const std::string method = doc_.read_string(call_node);

    Component* target = nullptr;
    if (is_reference_map(target_node) && !target_node["component"].is_defined()) {
      // With no type named, the one component of the object that has the operation.
      doc_.check_keys(target_node, {"ref", "component"}, "a component reference");
      SceneObject& object = read_object(target_node);
      for (const auto& c : object.components()) {
        // Counts components, not overloads: one component with three overloads of the name is
        // still a single match.
        if (c->type().find_methods(method).empty()) continue;
        if (target) {
          doc_.fail(target_node, object.path() + " has several components with an operation '" +
                                     method + "': name one with 'component: TYPE'");
        }
        target = c.get();
      }
      if (!target) {
        doc_.fail(call_node, "no component on " + object.path() + " has an operation '" + method +
                                 "' (it has: " + component_names(object) + ")");
      }
    } else {
      // Also takes a target that is no reference map at all, for which `read_component` words the
      // error.
      target = &read_component(target_node, nullptr);
    }
    const TypeInfo& type = target->type();
    const auto candidates = operations_named(type, method, call_node);
    // Without an argument, an operation of one parameter receives the event's value.
    const YamlNode arg_node = item["arg"];
    // The null pointer means that no argument was written. An argument that reads as an empty
    // Value still gets a pointer, so the two cases stay distinct.
    EventBinding binding{Ref<Component>(*target), method, nullptr};
    std::string tried;
    bool bindable = false;
    std::vector<const MethodInfo*> takes_one;
    for (const MethodInfo* m : candidates) {
      tried += (tried.empty() ? "" : ", ") + method_signature(*m);
      // One overload with no or one parameter is enough; longer ones are passed over but still
      // listed in `tried` for the messages.
      bindable = bindable || m->params.size() <= 1;
      if (m->params.size() == 1) takes_one.push_back(m);
    }
    if (!bindable) {
      doc_.fail(call_node, "expected an operation of at most one argument, found " + tried);
    }
    if (arg_node.is_defined()) {
      if (takes_one.empty()) {
        doc_.fail(arg_node, "expected no argument for " + tried + ", found " +
                                YamlDocument::describe(arg_node));
      }
      // The first overload that can read the argument wins. With an int and a float overload, 0.5
      // fails the int read, the error is caught, and the float one takes it.
      for (const MethodInfo* m : takes_one) {
        try {
          binding.arg = std::make_shared<Value>(read(arg_node, m->params.front()));
          break;
        } catch (const LoadError&) {
          // With one possible overload its own error says precisely what is wrong, so it goes out
          // unchanged. With several, none of them is the obvious one to quote, and the general
          // message below lists them all.
          if (takes_one.size() == 1) throw;
        }
      }
      if (!binding.arg) {
        doc_.fail(arg_node, "expected an argument that fits " + tried + ", found " +
                                YamlDocument::describe(arg_node));
      }
    }
    bindings.push_back(std::move(binding));
  }
  return Value(std::move(bindings));
}

// Clips, sprites and textures take what the database returns. Meshes and materials are looked up
// with calls that may return null, which fails here at the name.
Value ValueReader::read_asset(const YamlNode& node, Kind::Tag tag) const {
  if (node.is_null()) return Value();
  if (!node.is_scalar()) {
    doc_.fail(node, "expected " + a_or_an(Kind(tag).describe()) + ", found " +
                        YamlDocument::describe(node));
  }
  const std::string& name = node.text();
  switch (tag) {
    case Kind::Clip:
      return Value(assets_.clip_or_new(name));
    case Kind::SpriteRef:
      return Value(assets_.sprite_or_new(name));
    case Kind::TextureRef:
      return Value(assets_.texture_or_new(name));
    case Kind::MeshRef: {
      auto mesh = assets_.find_mesh(name);
      if (!mesh) doc_.fail(node, "no mesh '" + name + "' in assets.yaml");
      return Value(std::move(mesh));
    }
    // `read` passes five tags and four have cases, so this is MaterialRef. An asset kind added to
    // `read` without a case here would be looked up as a material.
    default: {
      auto material = assets_.find_material(name);
      if (!material) doc_.fail(node, "no material '" + name + "' in assets.yaml");
      return Value(std::move(material));
    }
  }
}

// The returned list is never empty, which lets the callers build their messages from it without a
// further test.
std::vector<const MethodInfo*> ValueReader::operations_named(const TypeInfo& type,
                                                             const std::string& method,
                                                             const YamlNode& at) const {
  auto candidates = type.find_methods(method);
  if (candidates.empty()) {
    doc_.fail(at, "unknown operation '" + method + "' of " + type.display_name() +
                      " (operations: " + operation_names(type) + ")");
  }
  return candidates;
}

ValueReader::Call ValueReader::read_call(const TypeInfo& type, const YamlNode& method_node,
                                         const YamlNode& args_node) const {
  const std::string method = doc_.read_string(method_node);
  const auto candidates = operations_named(type, method, method_node);
  std::size_t given = 0;
  // Missing and null arguments both count as none, so an operation without parameters can be
  // called either way.
  if (args_node.is_defined() && !args_node.is_null()) {
    doc_.expect_sequence(args_node, "arguments");
    given = args_node.size();
  }
  std::string tried;
  std::optional<LoadError> only_error;
  for (const MethodInfo* m : candidates) {
    tried += (tried.empty() ? "" : ", ") + method_signature(*m);
    // The count is compared before anything is read, which also keeps `args_node` from being
    // indexed past its end or when it was not written.
    if (m->params.size() != given) continue;
    try {
      Call call{m, {}};
      // A failure part way drops this half-filled call, as `call` belongs to the current attempt,
      // and the next overload starts afresh.
      for (std::size_t i = 0; i < given; ++i) call.args.push_back(read(args_node[i], m->params[i]));
      return call;
    } catch (const LoadError& e) {
      if (!only_error) only_error = e;
    }
  }
  // Set only when the count matched but a value did not. A sole overload of two parameters given
  // one argument leaves it empty, and the message below reports "given 1".
  if (only_error && candidates.size() == 1) throw *only_error;
  doc_.fail(args_node.is_defined() ? args_node : method_node,
            "expected arguments that fit " + tried + ", given " + std::to_string(given));
}

}  // namespace engine
