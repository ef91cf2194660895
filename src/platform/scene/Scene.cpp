/*
 * Keeps a scene's root objects and answers lookups over the trees below them by tag, name or path.
 * Tag, plain-name and relative-path lookups walk each root in pre-order, skip inactive subtrees
 * and, except when collecting all matches, stop at the first hit. Absolute paths are instead
 * resolved one level at a time and keep inactive objects, so find() filters that result itself.
 * The pointers returned are non-owning; ownership stays with the object tree.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/Engine.h"

namespace engine {

Scene::Scene(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() = default;

// The object must not be null. The reference is taken first because the move into roots_ empties
// the pointer. The object is already a parentless root of this scene when its scene pointer and
// then its activity are updated.
SceneObject& Scene::add_root(std::unique_ptr<SceneObject> object) {
  SceneObject& ref = *object;
  object->parent_ = nullptr;
  roots_.push_back(std::move(object));
  ref.set_scene_recursive(this);
  ref.refresh_activity();
  return ref;
}

SceneObject& Scene::create_object(std::string name) {
  return add_root(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject* Scene::find_with_tag(std::string_view tag) const {
  SceneObject* found = nullptr;
  for (const auto& root : roots_) {
    if (!root->active_in_hierarchy()) continue;
    detail::visit_active(*root, [&](SceneObject& o) {
      if (!found && o.compare_tag(tag)) found = &o;
      // Returning false ends the walk of this root only; the break below keeps later roots from
      // being searched.
      return found == nullptr;
    });
    if (found) break;
  }
  return found;
}

std::vector<SceneObject*> Scene::find_all_with_tag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& root : roots_) {
    if (!root->active_in_hierarchy()) continue;
    detail::visit_active(*root, [&](SceneObject& o) {
      if (o.compare_tag(tag)) out.push_back(&o);
      return true;
    });
  }
  return out;
}

SceneObject* Scene::find(std::string_view name_or_path) const {
  if (name_or_path.find('/') != std::string_view::npos) {
    std::string absolute;
    if (name_or_path.front() != '/') absolute.push_back('/');
    absolute.append(name_or_path);
    // Several objects can share the path, so an inactive first match must not hide an active later
    // one.
    for (SceneObject* o : find_path(absolute)) {
      if (o->active_in_hierarchy()) return o;
    }
    return nullptr;
  }
  SceneObject* found = nullptr;
  for (const auto& root : roots_) {
    if (!root->active_in_hierarchy()) continue;
    detail::visit_active(*root, [&](SceneObject& o) {
      if (!found && o.name() == name_or_path) found = &o;
      return found == nullptr;
    });
    if (found) break;
  }
  return found;
}

namespace {

// Whether the object's path ends with the relative path's parts ("Geo/Body": it is Body and
// its parent is Geo).
bool ends_with_path(const SceneObject& object, std::string_view relative_path) {
  const SceneObject* at = &object;
  while (!relative_path.empty()) {
    const auto slash = relative_path.rfind('/');
    const std::string_view part =
        slash == std::string_view::npos ? relative_path : relative_path.substr(slash + 1);
    if (!at || at->name() != part) return false;
    at = at->parent();
    // For "Geo/Body", the first pass compares Body and leaves "Geo", the second compares the
    // parent and leaves "", which ends the loop. An empty path would match any object, so the
    // caller rejects it beforehand.
    relative_path = slash == std::string_view::npos ? "" : relative_path.substr(0, slash);
  }
  return true;
}

}  // namespace

SceneObject* Scene::find_relative(std::string_view relative_path) const {
  while (!relative_path.empty() && relative_path.back() == '/') relative_path.remove_suffix(1);
  if (relative_path.empty() || relative_path.front() == '/') return nullptr;
  SceneObject* found = nullptr;
  for (const auto& root : roots_) {
    detail::visit_active(*root, [&](SceneObject& o) {
      if (ends_with_path(o, relative_path)) found = &o;
      return found == nullptr;
    });
    if (found) break;
  }
  return found;
}

std::vector<SceneObject*> Scene::find_path(std::string_view absolute_path) const {
  std::vector<SceneObject*> level;
  if (absolute_path.empty() || absolute_path.front() != '/') return level;
  std::string_view rest = absolute_path.substr(1);
  auto slash = rest.find('/');
  for (const auto& r : roots_) {
    if (r->name() == rest.substr(0, slash)) level.push_back(r.get());
  }
  // For "/Canvas/HUD", level starts as the roots named Canvas; one pass then replaces it with
  // their children named HUD. Matches stay in hierarchy order. A trailing slash adds an empty last
  // part, which matches only children with an empty name.
  while (slash != std::string_view::npos && !level.empty()) {
    rest.remove_prefix(slash + 1);
    slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    std::vector<SceneObject*> next;
    for (SceneObject* o : level) {
      for (std::size_t i = 0; i < o->child_count(); ++i) {
        if (o->child(i).name() == part) next.push_back(&o->child(i));
      }
    }
    level = std::move(next);
  }
  return level;
}

}  // namespace engine
