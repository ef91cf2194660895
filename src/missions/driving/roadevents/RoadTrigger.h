#pragma once

#include <string_view>
#include <typeinfo>

#include "platform/scene/SceneObject.h"

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

// What the road's trigger volumes share: each answers the bodies of one tag, and holds a
// vehicle as pause and the bus stops do, by its linear drag.
namespace roadevents {

bool IsTagged(const engine::Collider& other, std::string_view tag);

// The component `T` of `object`; an object without one ends the step as a missing reference.
template <class T>
T& Required(const engine::SceneObject& object) {
  T* found = object.get_component<T>();
  if (!found) {
    throw engine::MissingReference("no " + engine::readable_type_name(typeid(T)) + " on " +
                                   object.path());
  }
  return *found;
}

void Brake(engine::RigidBody& body);
// Brakes the rigid body of `vehicle`.
void Brake(const engine::SceneObject& vehicle);
void Release(engine::RigidBody& body);

}  // namespace roadevents
