/*
 * Builds the object trees of a scene or template file in two passes. Builder::object() first
 * creates all objects and components and sets aside each component's field nodes. FileScope then
 * indexes the finished trees by path, and Builder::fields() reads and sets the fields, resolving
 * references through that index. This order lets a field refer to an object written later in the
 * file.
 */
#include "platform/content/SceneFileLoader.h"

#include <functional>
#include <string_view>
#include <unordered_map>

#include "platform/content/AssetDb.h"
#include "platform/scene/Component.h"
#include "platform/scene/Registry.h"

namespace engine {

namespace {

// Paths of a scene file start at one of its roots. In a template file they start at the one
// root, written either with its name (/Bus/Door) or without it (/Door). Every path is indexed
// once, so that resolving the file's references does not scan the tree for each.
class FileScope : public ReferenceScope {
 public:
  // Keeps a reference to `templates` and raw pointers into the trees, so both must outlive the
  // scope. Names and parents must not change afterwards, as the index is built only here.
  FileScope(const std::vector<std::unique_ptr<SceneObject>>& roots, SceneFileLoader::FileKind kind,
            const SceneFileLoader::TemplateFinder& templates)
      : templates_(templates) {
    for (const auto& r : roots) index(paths_, *r, "/" + r->name());
    // For a root Bus with a child Door, paths_ holds /Bus and /Bus/Door, and this adds /Door to
    // below_root_. The root itself has no short form.
    if (kind == SceneFileLoader::FileKind::Template && roots.size() == 1) {
      for (std::size_t i = 0; i < roots[0]->child_count(); ++i) {
        SceneObject& child = roots[0]->child(i);
        index(below_root_, child, "/" + child.name());
      }
    }
  }

  // Full paths win: the short form is tried only when no full path matches. Objects that share a
  // path are all returned, which leaves it to the caller to deal with an ambiguous one.
  std::vector<SceneObject*> find_path(std::string_view path) const override {
    for (const Index* index : {&paths_, &below_root_}) {
      if (const auto it = index->find(path); it != index->end()) return it->second;
    }
    return {};
  }

  TemplateLookup find_template(std::string_view name) const override {
    // An empty finder means the caller offers no templates; calling it would throw
    // std::bad_function_call.
    if (!templates_) return {nullptr, "templates cannot be used here"};
    return templates_(name);
  }

  std::string where() const override { return "in this file"; }

 private:
  // is_transparent, together with std::equal_to<>, lets find() take a string_view without making a
  // string for each lookup.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::vector<SceneObject*>, Hash, std::equal_to<>>;

  // Visits an object before its children, so objects with equal paths are stored in tree order.
  static void index(Index& into, SceneObject& object, const std::string& path) {
    into[path].push_back(&object);
    for (std::size_t i = 0; i < object.child_count(); ++i) {
      SceneObject& child = object.child(i);
      index(into, child, path + "/" + child.name());
    }
  }

  Index paths_;
  Index below_root_;
  const SceneFileLoader::TemplateFinder& templates_;
};

// Fields waiting for the second pass. The component belongs to its object, so the trees must stay
// alive until fields() has run.
struct PendingFields {
  Component* component;
  YamlNode fields;
};

// Lists the fields a file may set, for the unknown-field message; private and run-time state
// fields are left out.
std::string field_names(const TypeInfo& type) {
  std::string out;
  for (const FieldInfo& f : type.fields) {
    if (f.flags & (Private | State)) continue;
    out += (out.empty() ? "" : ", ") + f.name;
  }
  return out.empty() ? "none" : out;
}

// Call object() for every root first, then fields() once. pending_ carries the work from one to
// the other and is not cleared.
class Builder {
 public:
  Builder(const YamlDocument& doc, SourcePlaces* places) : doc_(doc), places_(places) {}

  std::unique_ptr<SceneObject> object(const YamlNode& node) {
    doc_.expect_map(node, "an object {name, components, children, ...}");
    doc_.check_keys(node,
                    {"name", "tag", "active", "layer", "position", "rotation", "scale",
                     "components", "children"},
                    "an object");
    auto object = std::make_unique<SceneObject>(
        node["name"].is_defined() ? doc_.read_string(node["name"]) : std::string("GameObject"));
    // Recorded before the remaining keys are read; `places_` is null when the caller does not need
    // positions.
    if (places_) places_->add(*object, node);
    if (const auto tag = node["tag"]; tag.is_defined()) object->set_tag(doc_.read_string(tag));
    if (const auto layer = node["layer"]; layer.is_defined()) {
      const std::int64_t value = doc_.read_int(layer);
      // Compared as a 64-bit number, before the cast to int could cut a huge value down to one in
      // range.
      if (value < 0 || value > 31) {
        doc_.fail(layer, "expected a layer from 0 to 31, found " + std::to_string(value));
      }
      object->set_layer(static_cast<int>(value));
    }
    Transform& t = object->transform();
    if (const auto p = node["position"]; p.is_defined()) t.set_local_position(doc_.read_vec3(p));
    if (const auto r = node["rotation"]; r.is_defined())
      t.set_local_euler_angles(doc_.read_vec3(r));
    if (const auto s = node["scale"]; s.is_defined()) t.set_local_scale(doc_.read_vec3(s));
    if (const auto a = node["active"]; a.is_defined()) object->set_active(doc_.read_bool(a));

    if (const auto list = node["components"]; list.is_defined() && !list.is_null()) {
      doc_.expect_sequence(list, "a list of components");
      for (const auto& c : list) component(*object, c);
    }
    if (const auto list = node["children"]; list.is_defined() && !list.is_null()) {
      doc_.expect_sequence(list, "a list of child objects");
      // The local variable `object` hides the method of that name, hence `this->`. Each child is
      // built with its whole subtree before it is attached.
      for (const auto& child : list) object->add_child(this->object(child));
    }
    return object;
  }

  void fields(const ValueReader& reader) {
    for (const PendingFields& p : pending_) {
      const TypeInfo& type = p.component->type();
      for (const auto& entry : p.fields.entries()) {
        const std::string_view name = entry.first.scalar();
        const FieldInfo* field = type.find_field(name);
        // A private field is reported just like one that does not exist, while a state field gets
        // a message of its own below.
        if (!field || (field->flags & Private)) {
          doc_.fail(entry.first, "unknown field " + YamlDocument::describe(entry.first) + " of " +
                                     type.display_name() + " (fields: " + field_names(type) + ")");
        }
        if (field->flags & State) {
          doc_.fail(entry.first, "'" + std::string(name) + "' of " + type.display_name() +
                                     " is run-time state, which scene files do not set");
        }
        // The declared kind of the field tells the reader how to interpret the node.
        const Value value = reader.read(entry.second, field->kind);
        try {
          set_field(*p.component, name, value);
        } catch (const ValueError& e) {
          // set_field knows nothing of the file, so its error is reported again at the value's
          // node.
          doc_.fail(entry.second, e.what());
        }
      }
    }
  }

 private:
  void component(SceneObject& object, const YamlNode& node) {
    doc_.expect_map(node, "a component {type, enabled, fields}");
    doc_.check_keys(node, {"type", "enabled", "fields"}, "a component");
    const YamlNode type_node = doc_.require(node, "type", "a component");
    const std::string type_name = doc_.read_string(type_node);
    const TypeInfo* type = Registry::instance().find_type(type_name);
    if (!type) doc_.fail(type_node, "unknown component type " + YamlDocument::describe(type_node));
    // A type without a create function is registered but cannot be instantiated, so it gets a
    // different message from an unknown name.
    if (!type->create) {
      doc_.fail(type_node, type_name + " cannot be placed on an object (it is only a base type)");
    }
    Component& c = object.add_component(*type);
    if (places_) places_->add(c, node);
    if (const auto enabled = node["enabled"]; enabled.is_defined()) {
      c.set_enabled(doc_.read_bool(enabled));
    }
    if (const auto f = node["fields"]; f.is_defined() && !f.is_null()) {
      doc_.expect_map(f, "the component's fields");
      // Only the shape is checked now. The values wait, because they may refer to objects that are
      // not built yet.
      pending_.push_back({&c, f});
    }
  }

  const YamlDocument& doc_;
  SourcePlaces* places_;
  std::vector<PendingFields> pending_;
};

}  // namespace

std::vector<std::unique_ptr<SceneObject>> SceneFileLoader::load(const YamlDocument& doc,
                                                                FileKind kind, AssetDb& assets,
                                                                const TemplateFinder& templates,
                                                                SourcePlaces* places) {
  const YamlNode& root = doc.root();
  doc.check_keys(root, {"objects"}, kind == FileKind::Scene ? "a scene file" : "a template file");
  const YamlNode objects = doc.require(root, "objects", "the file");
  // An "objects" key with no value is an empty scene and gives no roots; a template written that
  // way is refused next.
  if (!objects.is_null()) doc.expect_sequence(objects, "a list of root objects");
  if (kind == FileKind::Template && (objects.is_null() || objects.size() != 1)) {
    doc.fail(objects, "expected exactly one root object in a template file, found " +
                          std::to_string(objects.is_null() ? 0 : objects.size()));
  }
  Builder builder(doc, places);
  std::vector<std::unique_ptr<SceneObject>> roots;
  if (!objects.is_null()) {
    for (const auto& node : objects) roots.push_back(builder.object(node));
  }
  // Needs every root in place: objects added after this point could not be found by path.
  const FileScope scope(roots, kind, templates);
  // Sets fields in the order the components were built, an object's own before those of its
  // children.
  builder.fields(ValueReader(doc, scope, assets));
  return roots;
}

}  // namespace engine
