#include "missions/driving/roadevents/RoadTrigger.h"

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace roadevents {

namespace {

constexpr float kBrakeDrag = 10;
constexpr float kFreeDrag = 0;

}  // namespace

bool IsTagged(const engine::Collider& other, std::string_view tag) {
  return other.object().compare_tag(tag);
}

void Brake(engine::RigidBody& body) { body.drag = kBrakeDrag; }

void Brake(const engine::SceneObject& vehicle) { Brake(Required<engine::RigidBody>(vehicle)); }

void Release(engine::RigidBody& body) { body.drag = kFreeDrag; }

}  // namespace roadevents
