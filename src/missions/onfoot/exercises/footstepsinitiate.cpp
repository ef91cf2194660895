/*
 * Stamps copies of a footprint on a repeating timer set up in start, and separately tracks in
 * playerin whether the player is inside the trigger volume. Print reads the position and the
 * rotation afresh from two placements, so the trail follows them as they move.
 */
#include "missions/onfoot/exercises/footstepsinitiate.h"

#include "platform/scene/Engine.h"

namespace {

constexpr double kFirstPrint = 10;
constexpr double kEvery = 3;
constexpr double kLasts = 10;

}  // namespace

void footstepsinitiate::start() {
  invoke_repeating("Print", kFirstPrint, kEvery, [this] { Print(); });
}

void footstepsinitiate::Print() {
  engine::SceneObject& print =
      engine().instantiate(*footprint, feetposition->position(), feetrot->rotation());
  // Lifetime and interval together bound the trail: prints made at 10, 13, 16 and 19 s coexist
  // until the first goes at 20 s, so at most about four exist at once.
  engine().destroy(print, kLasts);
}

void footstepsinitiate::on_trigger_enter(engine::Collider& other) {
  if (other.object().compare_tag("Player")) playerin = true;
}

void footstepsinitiate::on_trigger_exit(engine::Collider& other) {
  if (!other.object().compare_tag("Player")) return;
  playerin = false;
  engine().log().info("player is Exit");
}

template <>
const engine::Registered engine::Registration<footstepsinitiate>::registered =
    engine::register_component<footstepsinitiate>("footstepsinitiate")
        .field("footprint", &footstepsinitiate::footprint)
        .field("feetposition", &footstepsinitiate::feetposition)
        .field("feetrot", &footstepsinitiate::feetrot)
        .field("playerin", &footstepsinitiate::playerin);
