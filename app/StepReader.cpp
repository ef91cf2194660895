/*
 * Reads and checks the pieces that steps are made of, such as paths, types, fields, numbers and
 * call arguments, before a scene exists. The read_ functions turn a node into a value or report
 * the mistake through doc.fail at that node, and rely on that call not returning. check_value and
 * check_call read a value only to find mistakes and discard the result. Both first ask
 * needs_scene, because their scope can resolve no reference.
 */
#include "StepReader.h"

#include <cfloat>
#include <limits>
#include <vector>

#include "platform/content/AssetDb.h"
#include "platform/content/ValueReader.h"
#include "platform/scene/Engine.h"

namespace app {

using engine::YamlDocument;
using engine::YamlNode;

namespace {

// References cannot be resolved before the run; only values that need none are read then.
class NoScene : public engine::ReferenceScope {
 public:
  std::vector<engine::SceneObject*> find_path(std::string_view) const override { return {}; }
  TemplateLookup find_template(std::string_view) const override {
    return {nullptr, "templates are not read before the run"};
  }
  std::string where() const override { return "before the run"; }
};

}  // namespace

// Gives the key's own node rather than its value, so that a message can point at the key.
YamlNode key_of(const YamlNode& map, std::string_view key) {
  for (const auto& entry : map.entries()) {
    if (entry.first.text() == key) return entry.first;
  }
  return YamlNode();
}

std::string read_path(const YamlDocument& doc, const YamlNode& node) {
  const std::string path = doc.read_string(node);
  // The length test refuses a lone "/", which names no object.
  if (path.size() < 2 || path.front() != '/') {
    doc.fail(node, "expected an absolute object path such as /Canvas/HUD, found " +
                       YamlDocument::describe(node));
  }
  return path;
}

const engine::TypeInfo& read_type(const YamlDocument& doc, const YamlNode& node) {
  const std::string name = doc.read_string(node);
  const engine::TypeInfo* type = engine::Registry::instance().find_type(name);
  if (!type) doc.fail(node, "unknown component type '" + name + "'");
  return *type;
}

engine::Kind read_field(const YamlDocument& doc, const engine::TypeInfo& type,
                        const YamlNode& node) {
  const std::string name = doc.read_string(node);
  // Tested before the type's own fields, as `enabled` is accepted for every component type; the
  // error text lists it first for the same reason.
  if (name == "enabled") return engine::Kind::Bool;
  if (const engine::FieldInfo* field = type.find_field(name)) return field->kind;
  std::string names = "enabled";
  for (const engine::FieldInfo& f : type.fields) names += ", " + f.name;
  doc.fail(node,
           "unknown field '" + name + "' of " + type.display_name() + " (fields: " + names + ")");
}

int read_count(const YamlDocument& doc, const YamlNode& node) {
  // Read as 64 bits and range-checked before narrowing, so 3000000000 is refused instead of
  // wrapping to a negative count.
  const std::int64_t count = doc.read_int(node);
  if (count < 0 || count > std::numeric_limits<int>::max()) {
    doc.fail(node, "expected a count of times (0 or more), found " + YamlDocument::describe(node));
  }
  return static_cast<int>(count);
}

double read_tolerance(const YamlDocument& doc, const YamlNode& node) {
  const double tolerance = doc.read_float(node);
  if (tolerance < 0) {
    doc.fail(node, "expected a tolerance of 0 or more, found " + YamlDocument::describe(node));
  }
  return tolerance;
}

float read_float32(const YamlDocument& doc, const YamlNode& node) {
  const double value = doc.read_float(node);
  // Converting a double beyond float's range is undefined, so 1e39 has to be refused before the
  // cast.
  if (value < -FLT_MAX || value > FLT_MAX) {
    doc.fail(node, "expected a number within float range, found " + YamlDocument::describe(node));
  }
  return static_cast<float>(value);
}

bool needs_scene(const engine::Kind& kind) {
  switch (kind.tag) {
    case engine::Kind::Object:
    case engine::Kind::ComponentRef:
    case engine::Kind::Placement:
    case engine::Kind::TemplateRef:
    case engine::Kind::Event:
      return true;
    // Containers are searched to any depth: a list of records needs a scene as soon as one record
    // field is, say, an Object. A new kind that refers to the scene must join the cases above, or
    // the default has it read too early.
    case engine::Kind::List:
      return needs_scene(*kind.element);
    case engine::Kind::Record:
      for (const engine::FieldInfo& f : kind.record->fields) {
        if (needs_scene(f.kind)) return true;
      }
      return false;
    default:
      return false;
  }
}

void check_value(const CheckContext& context, const YamlNode& node, const engine::Kind& kind) {
  if (needs_scene(kind)) return;
  const NoScene scope;
  engine::ValueReader(context.doc, scope, context.engine.service<engine::AssetDb>())
      .read(node, kind);
}

void check_call(const CheckContext& context, const engine::TypeInfo& type, const YamlNode& method,
                const YamlNode& args) {
  // Missing and null arguments both count as a call with none.
  const std::size_t given = args.is_defined() && !args.is_null() ? args.size() : 0;
  for (const engine::MethodInfo* m : type.find_methods(method.text())) {
    if (m->params.size() != given) continue;
    for (const engine::Kind& k : m->params) {
      // One overload of the right length is enough to skip the check. With one argument given and
      // overloads taking an Object or a number, the choice may hang on a reference that cannot be
      // resolved yet. Overloads of other lengths are ignored.
      if (needs_scene(k)) return;
    }
  }
  const NoScene scope;
  engine::ValueReader(context.doc, scope, context.engine.service<engine::AssetDb>())
      .read_call(type, method, args);
}

}  // namespace app
