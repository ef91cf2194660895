#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/YamlDocument.h"
#include "platform/scene/Registry.h"
#include "platform/scene/Value.h"

namespace engine {

class AssetDb;
class SceneObject;

// Where `{ref: PATH}` and `{template: NAME}` point: a scene or template file's own objects
// while it loads, the active scene for a scenario.
class ReferenceScope {
 public:
  virtual ~ReferenceScope() = default;
  // Every object the absolute path matches.
  virtual std::vector<SceneObject*> find_path(std::string_view path) const = 0;
  struct TemplateLookup {
    std::shared_ptr<Template> found;
    std::string problem;  // why it cannot be used here, when not found
  };
  // Throws LoadError for a broken template file.
  virtual TemplateLookup find_template(std::string_view name) const = 0;
  // "in this file", "in the active scene": for messages.
  virtual std::string where() const = 0;
};

// Reads field values, operation arguments and event bindings written in a file, by the kind
// the field or parameter declares, and fails with the file, line and column of the value that
// does not fit.
class ValueReader {
 public:
  ValueReader(const YamlDocument& doc, const ReferenceScope& scope, AssetDb& assets)
      : doc_(doc), scope_(scope), assets_(assets) {}

  Value read(const YamlNode& node, const Kind& kind) const;
  // A value with no declared kind: true/false, an integer, a number or a text by how it is
  // written; a list of those; a reference.
  Value read_untyped(const YamlNode& node) const;

  // `{ref: PATH}`: the one object the path names.
  SceneObject& read_object(const YamlNode& node) const;
  // `{ref: PATH}` or `{ref: PATH, component: TYPE}`; with no TYPE, the object's component of
  // `wanted` type. The component must be a `wanted` (any component when null).
  Component& read_component(const YamlNode& node, const TypeInfo* wanted) const;

  // Chooses the overload of `method` on `type` that the written arguments fit and reads them.
  struct Call {
    const MethodInfo* method = nullptr;
    ValueList args;
  };
  Call read_call(const TypeInfo& type, const YamlNode& method_node,
                 const YamlNode& args_node) const;

  const YamlDocument& document() const { return doc_; }

 private:
  SceneObject& resolve_path(const YamlNode& path_node) const;
  Value read_reference(const YamlNode& node, const Kind& kind) const;
  Value read_enum(const YamlNode& node, const EnumInfo& info) const;
  Value read_record(const YamlNode& node, const RecordInfo& info) const;
  Value read_bindings(const YamlNode& node) const;
  Value read_scalar_map(const YamlNode& node) const;
  // The type's operations of that name; fails at `at` when it has none.
  std::vector<const MethodInfo*> operations_named(const TypeInfo& type, const std::string& method,
                                                  const YamlNode& at) const;
  Value read_asset(const YamlNode& node, Kind::Tag tag) const;

  const YamlDocument& doc_;
  const ReferenceScope& scope_;
  AssetDb& assets_;
};

// "Text, Button": the registered types of an object's components, for messages.
std::string component_names(const SceneObject& object);

}  // namespace engine
