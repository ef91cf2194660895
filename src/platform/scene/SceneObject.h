#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Entity.h"
#include "platform/scene/Transform.h"

namespace engine {

class Engine;
class Scene;
class Collider;
struct Contact;

// An object of the scene graph: name, tag, layer, its own active flag, a placement, ordered
// children and components. Objects outside every scene (templates, trees being built) get no
// notifications; attaching them to a scene brings them to life.
class SceneObject : public Entity {
 public:
  explicit SceneObject(std::string name = "GameObject");
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  // The object's own flag, and whether it and every parent are active within a scene.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Scene* scene() const { return scene_; }
  SceneObject* parent() const { return parent_; }
  // "/Canvas/HUD/TimeText" within its scene or template.
  std::string path() const;

  std::size_t child_count() const { return children_.size(); }
  SceneObject& child(std::size_t index) const;  // throws std::out_of_range
  int sibling_index() const;
  void set_sibling_index(int index);
  // Direct child by name, inactive ones included.
  SceneObject* find_child(std::string_view name) const;
  // Calls `visit(SceneObject&)` for every direct child of that name, inactive ones included,
  // in sibling order (names need not be unique).
  template <class F>
  void for_each_child_named(std::string_view name, F&& visit) const {
    for (const auto& c : children_) {
      if (c->name_ == name) visit(*c);
    }
  }
  // Descendant by relative path ("Geo/Body"), inactive ones included; the first in hierarchy
  // order when namesakes make several match.
  SceneObject* find(std::string_view relative_path) const;

  // Moves this object (with its subtree) under `parent`, or to the scene's roots when null.
  // Keeps the world placement unless `keep_world` is false.
  void set_parent(SceneObject* parent, bool keep_world = true);
  // Takes ownership of a detached object as the last child.
  SceneObject& add_child(std::unique_ptr<SceneObject> child);
  SceneObject& create_child(std::string name);

  template <class T, class... Args>
  T& add_component(Args&&... args);
  // Adds a component by its registered type; used by loaders.
  Component& add_component(const TypeInfo& type);
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* get_component() const;
  template <class T>
  std::vector<T*> get_components() const;
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) const;
  template <class T>
  T* get_component_in_parent() const;
  Component* find_component(const TypeInfo& type) const;

  // Engine notifications sent to every active, enabled component of this object.
  void send_trigger_enter(Collider& other);
  void send_trigger_stay(Collider& other);
  void send_trigger_exit(Collider& other);
  void send_contact(const Contact& contact);
  void send_became_visible(bool visible);
  void send_animator_ik(int layer);

  // Deep copy of this object's tree: registered fields are copied, and references that point
  // inside the tree are pointed at the copy. The copy is detached.
  std::unique_ptr<SceneObject> clone() const;

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;

  struct ActivityChange {
    Ref<SceneObject> object;
    bool active;
  };

  // Sends a notification to every active, enabled component that has the hook, starting it
  // first if its start is still due.
  template <class Hook, class... Args>
  void send(Hook Hooks::*hook, std::string_view step, Args&... args);
  void attach_component(std::shared_ptr<Component> component, const TypeInfo& type);
  void set_scene_recursive(Scene* scene);
  // Brings the trees under `roots` in line with their active flags, telling the components of
  // every object whose activity changed.
  static void refresh_activity(std::span<SceneObject* const> roots);
  void refresh_activity();
  // Sets the activity of this object and its subtree, noting every change in hierarchy order.
  void mark_activity(std::vector<ActivityChange>& changes);
  Engine* engine() const;
  std::unique_ptr<SceneObject> detach();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = false;
  Transform transform_;
  Scene* scene_ = nullptr;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
};

// A reference to the placement of a scene object (a designer-set "transform" field).
class PlacementRef {
 public:
  PlacementRef() = default;
  PlacementRef(std::nullptr_t) {}
  PlacementRef(SceneObject* object) : object_(object) {}
  PlacementRef(const Ref<SceneObject>& object) : object_(object) {}

  Transform* get() const {
    SceneObject* o = object_.get();
    return o ? &o->transform() : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  Transform* operator->() const { return &object_->transform(); }
  Transform& operator*() const { return object_->transform(); }
  const Ref<SceneObject>& object() const { return object_; }

 private:
  Ref<SceneObject> object_;
};

template <>
struct FieldTraits<PlacementRef> {
  static Kind kind() { return {Kind::Placement}; }
  static Value to_value(const PlacementRef& v) { return Value(v.object()); }
  static PlacementRef from_value(const Value& v) {
    return PlacementRef(FieldTraits<Ref<SceneObject>>::from_value(v));
  }
};

// ---- templates ------------------------------------------------------------------------------

template <class T, class... Args>
T& SceneObject::add_component(Args&&... args) {
  auto component = std::make_shared<T>(std::forward<Args>(args)...);
  T& ref = *component;
  attach_component(std::move(component), type_info_of<T>());
  return ref;
}

template <class T>
T* SceneObject::get_component() const {
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::get_components() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* SceneObject::get_component_in_children(bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return nullptr;
  if (T* t = get_component<T>()) return t;
  for (const auto& child : children_) {
    if (T* t = child->get_component_in_children<T>(include_inactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::get_components_in_children(bool include_inactive) const {
  std::vector<T*> out;
  if (!include_inactive && !active_in_hierarchy_) return out;
  for (T* t : get_components<T>()) out.push_back(t);
  for (const auto& child : children_) {
    for (T* t : child->get_components_in_children<T>(include_inactive)) out.push_back(t);
  }
  return out;
}

template <class T>
T* SceneObject::get_component_in_parent() const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (T* t = o->get_component<T>()) return t;
  }
  return nullptr;
}

template <class T>
T* Component::get_component() const {
  return object().get_component<T>();
}

}  // namespace engine
