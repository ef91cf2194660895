/*
 * Moves the rigid bodies before the fixed update and finds touching colliders after it. The second
 * half refreshes the registered colliders, passes their bounds to the broad phase, tests the
 * returned pairs exactly and merges the result with the previous step's pairs to decide what to
 * report. colliders_, entries_ and step_bodies_ share their indices during a step, so no collider
 * may be added or removed until the pair loop is done. Callbacks run only after that, and may find
 * that a pair's colliders have since gone or been disabled.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <array>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Registry.h"

namespace engine {

void Physics::add(Collider& c) {
  if (c.physics_index_ != kNoIndex) return;
  c.physics_index_ = static_cast<std::uint32_t>(colliders_.size());
  // The id is new on each registration, unlike the index, which can change when another collider
  // is removed. A collider enabled again therefore forms pairs with new keys.
  c.physics_id_ = next_id_++;
  colliders_.push_back(&c);
}

void Physics::remove(Collider& c) {
  const std::uint32_t index = c.physics_index_;
  if (index == kNoIndex) return;
  // The last collider fills the gap: removing index 1 of 4 moves the one at 3 to 1. If c is itself
  // the last, the next line writes its old index back, so kNoIndex has to be set at the end.
  colliders_[index] = colliders_.back();
  colliders_[index]->physics_index_ = index;
  colliders_.pop_back();
  c.physics_index_ = kNoIndex;
}

void Physics::add(RigidBody& b) {
  if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
  // A new version makes the body cached in each collider stale, so body_of() looks it up again.
  ++bodies_version_;
}

void Physics::remove(RigidBody& b) {
  std::erase(bodies_, &b);
  ++bodies_version_;
}

RigidBody* Physics::body_of(const Collider& c) const {
  // Bodies come and go rarely; the lookup up the parent chain is redone only then.
  if (c.body_version_ != bodies_version_) {
    // The version starts at 1 here and at 0 in a collider, so the first call does the lookup.
    // Finding no body is cached as well.
    c.body_ = Ref<RigidBody>(c.object().get_component_in_parent<RigidBody>());
    c.body_version_ = bodies_version_;
  }
  RigidBody* body = c.body_.get();
  return body && body->active_and_enabled() ? body : nullptr;
}

void Physics::before_fixed_update(double step) {
  const float dt = static_cast<float>(step);
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    RigidBody& b = *bodies_[i];
    if (b.is_kinematic) {
      // Forces given to a kinematic body are dropped, or they would pile up and act at once when
      // it stops being kinematic.
      b.clear_forces();
      continue;
    }
    // The pending force is already an acceleration and is scaled by the step; the impulse is a
    // velocity change and is not. An acceleration of 10 over a 0.02 s step adds 0.2.
    glm::vec3 v = b.velocity + b.pending_impulse() + b.pending_force() * dt;
    if (b.use_gravity) v += gravity * dt;
    // Clamped so that strong drag stops the body instead of reversing it: drag 60 at a step of
    // 0.02 gives 1 - 1.2, which becomes 0.
    v *= std::max(0.0f, 1.0f - b.drag * dt);
    b.velocity = v;
    b.clear_forces();
    Transform& t = b.object().transform();
    // Uses the velocity just updated, so a force moves the body within the same step.
    if (v != glm::vec3(0.0f)) t.set_position(t.position() + v * dt);
    const glm::vec3 w = b.angular_velocity;
    const float speed = glm::length(w);
    // The axis is w / speed, hence the test for zero. An angular velocity of (0, 2, 0) over 0.02 s
    // turns the object 0.04 radians about y. Linear drag does not slow this.
    if (speed > 0) t.set_rotation(glm::angleAxis(speed * dt, w / speed) * t.rotation());
  }
}

void Physics::after_fixed_update(double) {
  entries_.clear();
  step_bodies_.clear();
  const std::size_t count = colliders_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Colliders and their objects lie all over memory: ask for later ones while this one runs.
    if (i + 16 < count) __builtin_prefetch(colliders_[i + 16]);
    if (i + 8 < count && colliders_[i + 8]->transform_)
      __builtin_prefetch(colliders_[i + 8]->transform_);
    Collider* c = colliders_[i];
    RigidBody* body = body_of(*c);
    c->refresh();
    entries_.push_back(
        BroadPhaseEntry::make(c->bounds_, c->physics_id_, body != nullptr, c->is_trigger));
    step_bodies_.push_back(body);
  }

  current_.clear();
  for (const BroadPhasePair& p : broad_phase_.compute_pairs(entries_)) {
    Collider* a = colliders_[p.index_a];
    Collider* b = colliders_[p.index_b];
    RigidBody* body_a = step_bodies_[p.index_a];
    RigidBody* body_b = step_bodies_[p.index_b];
    // Two colliders without a body both have null here, which must not count as sharing one.
    if (body_a && body_a == body_b) continue;
    const bool trigger = a->is_trigger || b->is_trigger;
    // Solid pairs report contacts only when something is moved by physics.
    if (!trigger && !((body_a && !body_a->is_kinematic) || (body_b && !body_b->is_kinematic))) {
      continue;
    }
    if (!a->placed_shapes_overlap(*b)) continue;  // both placed just above
    // The first id fills the high half, so keys sort by id_a and then id_b, and the same two ids
    // in the same order give the same key in the next step.
    const std::uint64_t key = (std::uint64_t{p.id_a} << 32) | p.id_b;
    current_.push_back(Pair{key, Ref<Collider>(a), Ref<Collider>(b), trigger});
  }

  // Both lists are in key order: one merge finds what began, what goes on and what ended.
  notifications_.clear();
  std::size_t i = 0, k = 0;
  while (i < previous_.size() || k < current_.size()) {
    // With previous keys 5, 9 and current keys 9, 12, key 5 ends, 9 goes on and 12 begins. Solid
    // pairs are reported only when they begin.
    if (k == current_.size() || (i < previous_.size() && previous_[i].key < current_[k].key)) {
      if (previous_[i].trigger) notifications_.push_back({Note::Exit, &previous_[i]});
      ++i;
    } else if (i == previous_.size() || current_[k].key < previous_[i].key) {
      notifications_.push_back({current_[k].trigger ? Note::Enter : Note::Contact, &current_[k]});
      ++k;
    } else {
      if (current_[k].trigger) notifications_.push_back({Note::Stay, &current_[k]});
      ++i;
      ++k;
    }
  }
  // Each notification points into previous_ or current_, so neither list may change while this
  // loop runs.
  for (const Notification& n : notifications_) notify(n);
  previous_.swap(current_);
}

namespace {
bool has_stay_hook(const SceneObject& o) {
  for (const auto& c : o.components())
    if (c->type().hooks.on_trigger_stay) return true;
  return false;
}
}  // namespace

std::array<SceneObject*, 2> Physics::listeners(const Collider& c) const {
  SceneObject& own = c.object();
  RigidBody* body = body_of(c);
  return {&own, body && &body->object() != &own ? &body->object() : nullptr};
}

bool Physics::hears_stay(const Collider& c) const {
  for (SceneObject* target : listeners(c))
    if (target && has_stay_hook(*target)) return true;
  return false;
}

void Physics::notify(const Notification& n) {
  Collider* a = n.pair->a.get();
  Collider* b = n.pair->b.get();
  if (!a || !b) return;
  // Most volumes and bodies go on touching without anyone listening for it.
  if (n.note == Note::Stay && !hears_stay(*a) && !hears_stay(*b)) return;
  if (!a->active_and_enabled() || !b->active_and_enabled()) return;
  auto deliver = [&](Collider& self, Collider& other) {
    for (SceneObject* target : listeners(self)) {
      // The early test above passes if a listener on either side has the hook, so each target is
      // checked again.
      if (!target || (n.note == Note::Stay && !has_stay_hook(*target))) continue;
      switch (n.note) {
        case Note::Enter:
          target->send_trigger_enter(other);
          break;
        case Note::Stay:
          target->send_trigger_stay(other);
          break;
        case Note::Exit:
          target->send_trigger_exit(other);
          break;
        case Note::Contact: {
          RigidBody* own_body = body_of(self);
          RigidBody* other_body = body_of(other);
          Contact contact;
          contact.collider = &self;
          contact.other = &other;
          contact.other_body = other_body;
          const Aabb sa = self.bounds(), sb = other.bounds();
          // The mean of the four corners is the midpoint between the centers of the two bounds:
          // centers at x = 0 and x = 2 give x = 1.
          contact.point = 0.25f * (sa.min + sa.max + sb.min + sb.max);
          contact.relative_velocity = (other_body ? other_body->velocity : glm::vec3(0.0f)) -
                                      (own_body ? own_body->velocity : glm::vec3(0.0f));
          target->send_contact(contact);
          break;
        }
      }
    }
  };
  deliver(*a, *b);
  // The first side's callbacks may have disabled either collider, in which case the second side is
  // not told.
  if (a->active_and_enabled() && b->active_and_enabled()) deliver(*b, *a);
}

void Physics::scene_ending(Scene&) {
  // With no remembered pairs, the next step sends no exits for those of the ending scene.
  previous_.clear();
  current_.clear();
}

}  // namespace engine
