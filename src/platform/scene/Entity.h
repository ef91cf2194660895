#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace engine {

// "No position" in the engine's index tables and index-linked lists.
inline constexpr std::uint32_t kNoIndex = 0xffffffffu;

// Thrown when game code uses a reference whose target was never set or has been destroyed.
// The engine catches it at the boundary of the current step (see run_step), logs it, and play
// goes on.
class MissingReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string readable_type_name(const std::type_info& type);

class Entity;

// Shared by an entity and every reference to it; cleared when the entity is destroyed, so a
// reference never reaches freed memory.
struct Anchor {
  Entity* target = nullptr;
};

// Base of everything a reference can point at: scene objects and components.
class Entity {
 public:
  Entity() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity() { anchor_->target = nullptr; }

  // True once the engine has destroyed this entity (its references read as missing).
  bool destroyed() const { return anchor_->target == nullptr; }
  const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

 protected:
  void invalidate() { anchor_->target = nullptr; }

 private:
  std::shared_ptr<Anchor> anchor_;
};

// A reference to a scene object or component that reads as missing once its target is
// destroyed. Dereferencing a missing reference throws MissingReference.
template <class T>
class Ref {
 public:
  using element_type = T;

  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : anchor_(target ? target->anchor() : nullptr) {}
  Ref(T& target) : anchor_(target.anchor()) {}
  template <class U>
  requires std::derived_from<U, T> Ref(const Ref<U>& other) : anchor_(other.anchor()) {}

  T* get() const { return anchor_ ? static_cast<T*>(anchor_->target) : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &checked(); }
  T& operator*() const { return checked(); }

  // True when the reference was assigned at some point, even if its target is gone now.
  bool was_set() const { return anchor_ != nullptr; }
  const std::shared_ptr<Anchor>& anchor() const { return anchor_; }
  void reset() { anchor_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  // Builds a reference from an anchor whose target is known to be a T (or missing).
  static Ref from_anchor(std::shared_ptr<Anchor> anchor) {
    Ref ref;
    ref.anchor_ = std::move(anchor);
    return ref;
  }

 private:
  T& checked() const {
    T* target = get();
    if (!target) {
      throw MissingReference(std::string(anchor_ ? "destroyed " : "unset ") +
                             readable_type_name(typeid(T)) + " reference");
    }
    return *target;
  }

  std::shared_ptr<Anchor> anchor_;
};

}  // namespace engine
