/*
 * Raises the drag of `rb` when a body tagged "Player" enters and leaves it to a timed call to
 * lower it again.
 */
#include "missions/onfoot/props/rigi.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace {

constexpr float kHeldDrag = 20;
constexpr double kHoldSeconds = 1;

}  // namespace

void rigi::start() { a = true; }

void rigi::on_trigger_enter(engine::Collider& other) {
  if (!other.object().compare_tag("Player")) return;
  rb->drag = kHeldDrag;
  engine().log().info("jhsgdjh");
  // Sets 0 rather than restoring an earlier value, so `rb` ends without linear drag whatever it
  // had before.
  invoke("Release", kHoldSeconds, [this] { rb->drag = 0; });
}

template <>
const engine::Registered engine::Registration<rigi>::registered =
    engine::register_component<rigi>("rigi")
        .field("rb", &rigi::rb)
        .field("drag", &rigi::drag)
        .field("a", &rigi::a, engine::Private);
