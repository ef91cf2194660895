/*
 * Lets trigger entries show or hide hand, and runs the opening as a timed sequence. OpenDoor
 * triggers the door, keeps the sound object active for 5 s and only then triggers morguebed.
 */
#include "missions/onfoot/house/morduedoor.h"

#include "missions/onfoot/house/HouseActions.h"

namespace {

constexpr double kDoorSoundSeconds = 5;

}  // namespace

// Whatever walks in last decides: another body takes the button away from the player.
void morduedoor::on_trigger_enter(engine::Collider& other) {
  hand->object().set_active(other.object().compare_tag("Player"));
}

void morduedoor::actionbtndoor() { start_sequence(OpenDoor()); }

engine::Sequence morduedoor::OpenDoor() {
  // Hidden before the wait, so the button cannot start a second sequence unless another player
  // entry shows it again.
  hand->object().set_active(false);
  TriggerClose(*doorToOpen);
  dooropensound->set_active(true);
  co_await engine::wait_seconds(kDoorSoundSeconds);
  dooropensound->set_active(false);
  TriggerClose(*morguebed);
}

template <>
const engine::Registered engine::Registration<morduedoor>::registered =
    engine::register_component<morduedoor>("morduedoor")
        .field("doorToOpen", &morduedoor::doorToOpen)
        .field("morguebed", &morduedoor::morguebed)
        .field("hand", &morduedoor::hand)
        .field("dooropensound", &morduedoor::dooropensound)
        .method("actionbtndoor", &morduedoor::actionbtndoor);
