/*
 * Keeps a tree of objects in step with its scene: who owns each object, whether it is active, and
 * which components hear about it. A parent's child list or the scene's root list owns an object,
 * while the parent and scene pointers only point back. Moves and additions relink the object
 * first, then hand the scene down the subtree, and refresh activity last, because the refresh runs
 * component code that may look at the tree. Cloning builds a tree outside any scene in one pass
 * and fills in component fields in a second.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

// Components are shared, so one may outlive its object, for instance while a notification still
// holds it. Clearing the owner keeps it from pointing at freed memory.
SceneObject::~SceneObject() {
  for (auto& c : components_) {
    c->invalidate();
    c->owner_ = nullptr;
  }
}

// The event follows the object's own flag, so it is emitted even when an inactive parent means
// that no component hears of the change. It goes out before the refresh and so precedes events
// that components emit in response.
void SceneObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  if (Engine* engine = this->engine()) {
    engine->timeline().emit(active ? "shown" : "hidden", {{"object", Value(path())}});
  }
  refresh_activity();
}

void SceneObject::refresh_activity() {
  SceneObject* self = this;
  refresh_activity({&self, 1});
}

void SceneObject::refresh_activity(std::span<SceneObject* const> roots) {
  // Every flag first, so that a notification finds any object of the trees as it now is; then
  // the notifications in hierarchy order.
  std::vector<ActivityChange> changes;
  for (SceneObject* root : roots) root->mark_activity(changes);
  for (const ActivityChange& change : changes) {
    SceneObject* o = change.object.get();
    // Skipped when a notification has changed it since; that change sent its own.
    if (!o || o->active_in_hierarchy_ != change.active) continue;
    Engine* engine = o->engine();
    // An object that has lost its scene is marked inactive but has no engine, so its components
    // are not notified.
    if (!engine) continue;
    // Index loop: a notification may add components.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      // The shared copy keeps the component alive and stays valid if the vector reallocates during
      // the call.
      std::shared_ptr<Component> c = o->components_[i];
      if (change.active) {
        engine->activate_component(*c);
      } else {
        engine->deactivate_component(*c);
      }
      if (o->active_in_hierarchy_ != change.active) break;
    }
  }
}

// Parents must be marked before children, since each child reads its parent's new flag. An
// unchanged object ends the descent because its children's activity cannot have changed through
// it. With A on, B off below it and C on below B, switching A off records A alone: B was already
// inactive, so C is not visited.
void SceneObject::mark_activity(std::vector<ActivityChange>& changes) {
  const bool now = scene_ && active_self_ && (!parent_ || parent_->active_in_hierarchy_);
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  changes.push_back({Ref<SceneObject>(this), now});
  for (const auto& child : children_) child->mark_activity(changes);
}

Engine* SceneObject::engine() const { return scene_ ? scene_->engine() : nullptr; }

std::string SceneObject::path() const {
  std::string out;
  for (const SceneObject* o = this; o; o = o->parent_) out.insert(0, "/" + o->name_);
  return out;
}

SceneObject& SceneObject::child(std::size_t index) const {
  if (index >= children_.size()) {
    throw std::out_of_range("child index " + std::to_string(index) + " of " + path() + " (" +
                            std::to_string(children_.size()) + " children)");
  }
  return *children_[index];
}

// An object in no list reports 0, the same as a first sibling.
int SceneObject::sibling_index() const {
  const auto* siblings = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
  if (!siblings) return 0;
  for (std::size_t i = 0; i < siblings->size(); ++i) {
    if ((*siblings)[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

// The index counts positions after the object has been taken out. Moving A to 2 in [A, B, C]
// leaves [B, C] and then gives [B, C, A]. Negative values go to the front and large ones to the
// end.
void SceneObject::set_sibling_index(int index) {
  auto* siblings = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
  if (!siblings) return;
  auto it = std::find_if(siblings->begin(), siblings->end(),
                         [&](const auto& p) { return p.get() == this; });
  // Ownership is taken before the erase, which would otherwise destroy this object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings->erase(it);
  const auto clamped = std::clamp<std::ptrdiff_t>(index, 0, std::ssize(*siblings));
  siblings->insert(siblings->begin() + clamped, std::move(self));
}

SceneObject* SceneObject::find_child(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name) return c.get();
  }
  return nullptr;
}

// Each level strips leading slashes, takes one name and passes on the rest, and an empty path
// means the object itself. "Geo/Body" looks for a child Geo, which looks for Body, which is handed
// an empty path and returns itself.
SceneObject* SceneObject::find(std::string_view relative_path) const {
  while (!relative_path.empty() && relative_path.front() == '/') relative_path.remove_prefix(1);
  if (relative_path.empty()) return const_cast<SceneObject*>(this);
  const auto slash = relative_path.find('/');
  const std::string_view part = relative_path.substr(0, slash);
  const std::string_view rest =
      slash == std::string_view::npos ? std::string_view() : relative_path.substr(slash + 1);
  // Sibling names need not be unique: a later namesake may hold the rest of the path.
  for (const auto& c : children_) {
    if (c->name_ != part) continue;
    if (SceneObject* found = c->find(rest)) return found;
  }
  return nullptr;
}

// Only the list entry and the parent link are undone. The scene pointers and activity flags of the
// subtree keep their old values until the caller updates them. Null means that no list owned the
// object, and the returned pointer is otherwise its sole owner.
std::unique_ptr<SceneObject> SceneObject::detach() {
  auto* siblings = parent_ ? &parent_->children_ : scene_ ? &scene_->roots_ : nullptr;
  if (!siblings) return nullptr;
  auto it = std::find_if(siblings->begin(), siblings->end(),
                         [&](const auto& p) { return p.get() == this; });
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings->erase(it);
  parent_ = nullptr;
  return self;
}

void SceneObject::set_scene_recursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->set_scene_recursive(scene);
}

void SceneObject::set_parent(SceneObject* parent, bool keep_world) {
  if (parent == parent_) return;
  // Climbing from the new parent to its root finds this object if the move would close a loop.
  for (const SceneObject* p = parent; p; p = p->parent_) {
    if (p == this) throw std::invalid_argument("cannot parent " + path() + " under itself");
  }
  // Its components could not be told they left play, and would be freed with that tree.
  if (parent && !parent->scene_ && scene_) {
    throw std::invalid_argument("cannot move " + path() + " out of its scene under " +
                                parent->path());
  }
  // World values are read while the old parent chain is still in place; after relinking they would
  // come out relative to the new one.
  const glm::vec3 world_position = transform_.position();
  const glm::quat world_rotation = transform_.rotation();
  Scene* target_scene = parent ? parent->scene_ : scene_;
  // Without a scene there are no roots to move to; the object stays where it is, owned.
  if (!parent && !target_scene) return;
  std::unique_ptr<SceneObject> self = detach();
  if (!self) return;  // a detached root is owned by its creator and cannot be moved here
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(std::move(self));
  } else {
    target_scene->roots_.push_back(std::move(self));
  }
  // Must come before the activity refresh, which counts an object without a scene as inactive.
  set_scene_recursive(target_scene);
  // Only position and rotation are restored. The local scale stays, so the world scale may change
  // with the new parent.
  if (keep_world) {
    transform_.set_position(world_position);
    transform_.set_rotation(world_rotation);
  }
  // Needed even without the setters above, so that the chain stamp grows. With own stamp 5, old
  // parent 9 and new parent 3, the largest would otherwise drop from 9 to 5.
  transform_.touch();
  refresh_activity();
}

// The child must not be null. Its local placement is kept, so its world placement follows from
// this parent, unlike a default set_parent. If this object is in a scene, the call may run
// component code before it returns.
SceneObject& SceneObject::add_child(std::unique_ptr<SceneObject> child) {
  SceneObject& ref = *child;
  child->parent_ = this;
  child->transform_.touch();
  children_.push_back(std::move(child));
  ref.set_scene_recursive(scene_);
  ref.refresh_activity();
  return ref;
}

SceneObject& SceneObject::create_child(std::string name) {
  return add_child(std::make_unique<SceneObject>(std::move(name)));
}

// Owner and type are set before activation, which may run code that uses them. On an inactive
// object the component just waits in the list until refresh_activity reaches it.
void SceneObject::attach_component(std::shared_ptr<Component> component, const TypeInfo& type) {
  component->owner_ = this;
  component->type_ = &type;
  Component& ref = *component;
  components_.push_back(std::move(component));
  Engine* engine = this->engine();
  if (engine && active_in_hierarchy_) engine->activate_component(ref);
}

Component& SceneObject::add_component(const TypeInfo& type) {
  if (!type.create)
    throw std::invalid_argument("component type " + type.display_name() + " cannot be created");
  std::shared_ptr<Component> component = type.create();
  Component& ref = *component;
  attach_component(std::move(component), type);
  return ref;
}

// Returns the first match in the order of attachment; a type without an instance test matches
// nothing.
Component* SceneObject::find_component(const TypeInfo& type) const {
  for (const auto& c : components_) {
    if (type.is_instance && type.is_instance(*c)) return c.get();
  }
  return nullptr;
}

// The hook is a member pointer that picks one function out of each component type's hook table.
// Arguments travel by reference, so every receiver gets the same object.
template <class Hook, class... Args>
void SceneObject::send(Hook Hooks::*hook, std::string_view step, Args&... args) {
  Engine* engine = this->engine();
  // Components are only appended during play (removal waits for the end of the frame), so the
  // count taken here stays valid; the shared pointer keeps the target alive through its call.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<Component> c = components_[i];
    auto fn = c->type().hooks.*hook;
    if (!fn || c->destroyed() || !c->active_and_enabled()) continue;
    // A component that came to life within this physics step has not started yet.
    if (engine) engine->start_component(*c);
    // Starting the component may have disabled it, so the check is repeated before the hook runs.
    if (!c->active_and_enabled()) continue;
    run_step(c.get(), step, [&] { fn(*c, args...); });
  }
}

void SceneObject::send_trigger_enter(Collider& other) {
  send(&Hooks::on_trigger_enter, "on_trigger_enter", other);
}
void SceneObject::send_trigger_stay(Collider& other) {
  send(&Hooks::on_trigger_stay, "on_trigger_stay", other);
}
void SceneObject::send_trigger_exit(Collider& other) {
  send(&Hooks::on_trigger_exit, "on_trigger_exit", other);
}
void SceneObject::send_contact(const Contact& contact) {
  send(&Hooks::on_contact, "on_contact", contact);
}
void SceneObject::send_became_visible(bool visible) {
  if (visible) {
    send(&Hooks::on_became_visible, "on_became_visible");
  } else {
    send(&Hooks::on_became_invisible, "on_became_invisible");
  }
}

void SceneObject::send_animator_ik(int layer) {
  send(&Hooks::on_animator_ik, "on_animator_ik", layer);
}

// ---- copies ---------------------------------------------------------------------------------

namespace {
using AnchorMap = std::unordered_map<const Anchor*, std::shared_ptr<Anchor>>;

// Copies structure and records which original anchor belongs to which new one, leaving registered
// fields to the caller. The new objects have no scene, so setting flags emits no events and adding
// components activates none.
std::unique_ptr<SceneObject> copy_tree(
    const SceneObject& from, AnchorMap& map,
    std::vector<std::pair<const Component*, Component*>>& pairs) {
  auto to = std::make_unique<SceneObject>(from.name());
  to->set_tag(from.tag());
  to->set_layer(from.layer());
  to->set_active(from.active_self());
  to->transform().set_local_position(from.transform().local_position());
  to->transform().set_local_rotation(from.transform().local_rotation());
  to->transform().set_local_scale(from.transform().local_scale());
  map[from.anchor().get()] = to->anchor();
  for (const auto& c : from.components()) {
    // A component whose type has no factory is left out. It gets no map entry either, so
    // references to it still lead to the original.
    if (!c->type().create) continue;
    Component& copy = to->add_component(c->type());
    copy.set_enabled(c->enabled());
    map[c->anchor().get()] = copy.anchor();
    pairs.emplace_back(c.get(), &copy);
  }
  for (std::size_t i = 0; i < from.child_count(); ++i) {
    to->add_child(copy_tree(from.child(i), map, pairs));
  }
  return to;
}

// Redirects references found in the map and leaves those to objects outside the tree alone. Lists,
// records and event arguments are searched recursively, so nested references are found too.
void remap(Value& value, const AnchorMap& map) {
  auto redirect = [&](auto& ref) {
    using R = std::decay_t<decltype(ref)>;
    if (!ref.anchor()) return;
    auto it = map.find(ref.anchor().get());
    if (it != map.end()) ref = R::from_anchor(it->second);
  };
  if (auto* o = value.get_if<Ref<SceneObject>>()) redirect(*o);
  if (auto* c = value.get_if<Ref<Component>>()) redirect(*c);
  if (auto* list = value.get_if<ValueList>()) {
    for (Value& v : *list) remap(v, map);
  }
  if (auto* record = value.get_if<ValueRecord>()) {
    for (auto& [_, v] : *record) remap(v, map);
  }
  if (auto* bindings = value.get_if<EventBindings>()) {
    for (EventBinding& b : *bindings) {
      redirect(b.target);
      if (b.arg) {
        // The argument is held by shared pointer, so a changed copy replaces it and other holders
        // keep the old one.
        auto arg = std::make_shared<Value>(*b.arg);
        remap(*arg, map);
        b.arg = arg;
      }
    }
  }
}
}  // namespace

// Fields wait until the whole tree exists because a root component may refer to a child that is
// copied later; only a complete map can redirect that. All fields are set before the tree can join
// a scene, hence before any activation.
std::unique_ptr<SceneObject> SceneObject::clone() const {
  AnchorMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::unique_ptr<SceneObject> root = copy_tree(*this, map, pairs);
  for (const auto& [from, to] : pairs) {
    const TypeInfo& type = from->type();
    for (const FieldInfo& field : type.fields) {
      if (field.flags & ReadOnly) continue;
      Value value = field.get(type.self_of(const_cast<Component&>(*from)));
      remap(value, map);
      field.set(type.self_of(*to), value);
    }
  }
  return root;
}

}  // namespace engine
