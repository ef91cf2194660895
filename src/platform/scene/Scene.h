#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/SceneObject.h"

namespace engine {

class Engine;

// One loaded scene: its root objects in sibling order. Owned by the engine; replaced as a
// whole when another scene loads.
class Scene {
 public:
  Scene(Engine* engine, std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  Engine* engine() const { return engine_; }

  std::size_t root_count() const { return roots_.size(); }
  SceneObject& root(std::size_t index) const { return *roots_.at(index); }
  // Takes a detached object as the last root; it and its subtree come to life.
  SceneObject& add_root(std::unique_ptr<SceneObject> object);
  SceneObject& create_object(std::string name);

  // First active object with the tag, in hierarchy order; all of them.
  SceneObject* find_with_tag(std::string_view tag) const;
  std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
  // The T on the first active object with the tag; null when there is no such object or it
  // carries no T.
  template <class T>
  T* find_component_with_tag(std::string_view tag) const;
  // An active object by name, or by path from a root ("Canvas/HUD"); null if none.
  SceneObject* find(std::string_view name_or_path) const;
  // The first active object, in hierarchy order, at a relative path ("Geo/Body") below any
  // object of the scene: a model's part wherever the model stands. Null if none.
  SceneObject* find_relative(std::string_view relative_path) const;
  // Every object at an absolute path ("/Canvas/HUD/TimeText"), inactive ones included; a
  // path may match several objects because sibling names need not be unique.
  std::vector<SceneObject*> find_path(std::string_view absolute_path) const;
  // First component of the type on an active object (on any object with `include_inactive`),
  // in hierarchy order.
  template <class T>
  T* find_component(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> find_components() const;

  // Visits every object in hierarchy order (pre-order), inactive ones included.
  template <class F>
  void for_each_object(F&& visit) const;

 private:
  friend class SceneObject;
  friend class Engine;

  Engine* engine_;
  std::string name_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

namespace detail {
template <class F>
void visit_tree(SceneObject& object, F& visit) {
  visit(object);
  for (std::size_t i = 0; i < object.child_count(); ++i) visit_tree(object.child(i), visit);
}

// Pre-order over active objects; `visit` returns false to stop.
template <class F>
bool visit_active(SceneObject& object, F&& visit) {
  if (!object.active_in_hierarchy()) return true;
  if (!visit(object)) return false;
  for (std::size_t i = 0; i < object.child_count(); ++i) {
    if (!visit_active(object.child(i), visit)) return false;
  }
  return true;
}
}  // namespace detail

// Visits `root` and its subtree in pre-order, inactive objects included.
template <class F>
void for_each_object_in(SceneObject& root, F&& visit) {
  detail::visit_tree(root, visit);
}

template <class F>
void Scene::for_each_object(F&& visit) const {
  for (const auto& root : roots_) detail::visit_tree(*root, visit);
}

template <class T>
T* Scene::find_component(bool include_inactive) const {
  for (const auto& root : roots_) {
    if (T* t = root->get_component_in_children<T>(include_inactive)) return t;
  }
  return nullptr;
}

template <class T>
T* Scene::find_component_with_tag(std::string_view tag) const {
  SceneObject* holder = find_with_tag(tag);
  return holder ? holder->get_component<T>() : nullptr;
}

template <class T>
std::vector<T*> Scene::find_components() const {
  std::vector<T*> out;
  for (const auto& root : roots_) {
    for (T* t : root->get_components_in_children<T>(false)) out.push_back(t);
  }
  return out;
}

}  // namespace engine
