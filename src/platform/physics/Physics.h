#pragma once

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/physics/BroadPhase.h"
#include "platform/scene/EngineService.h"
#include "platform/scene/Entity.h"

namespace engine {

class Engine;
class Collider;
class RigidBody;
class SceneObject;

// The physics step: integrates the rigid bodies, then finds touching colliders and reports
// trigger enter / stay / leave and contact start. Each pair of touching colliders is reported
// once per step to both sides (and to the rigid body's object when the collider sits on a
// child), so a body with several tagged colliders is reported once per collider. A pair whose
// collider is disabled, deactivated or destroyed ends without a leave notification.
class Physics : public EngineService {
 public:
  explicit Physics(Engine& engine) : engine_(engine) {}

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  void before_fixed_update(double step) override;
  void after_fixed_update(double step) override;
  void scene_ending(Scene& scene) override;

  std::size_t collider_count() const { return colliders_.size(); }
  std::size_t body_count() const { return bodies_.size(); }
  // Touching pairs found by the last step.
  std::size_t touching_pairs() const { return previous_.size(); }

 private:
  friend class Collider;
  friend class RigidBody;

  void add(Collider& c);
  void remove(Collider& c);
  void add(RigidBody& b);
  void remove(RigidBody& b);
  RigidBody* body_of(const Collider& c) const;

  struct Pair {
    std::uint64_t key;
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger;
  };
  enum class Note { Enter, Stay, Exit, Contact };
  struct Notification {
    Note note;
    const Pair* pair;
  };
  void notify(const Notification& n);
  // The collider's object hears of its pairs, and so does its body's object when that is
  // another one (else null).
  std::array<SceneObject*, 2> listeners(const Collider& c) const;
  // Whether one of them has a component that hears of staying.
  bool hears_stay(const Collider& c) const;

  Engine& engine_;
  std::vector<Collider*> colliders_;
  std::vector<RigidBody*> bodies_;
  std::uint32_t next_id_ = 1;
  std::uint64_t bodies_version_ = 1;

  // One entry and one body per collider of this step, in the order of `colliders_`, so a
  // broad-phase pair's indices name colliders too.
  std::vector<BroadPhaseEntry> entries_;
  std::vector<RigidBody*> step_bodies_;
  BroadPhase broad_phase_;
  std::vector<Pair> previous_, current_;
  std::vector<Notification> notifications_;
};

}  // namespace engine
