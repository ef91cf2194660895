/*
 * Offers a button while the player is in the volume; pressing it calls `policesound`, which
 * switches the sound and starts the timed sequence `RunOff`. The sequence swaps the sitting figure
 * for the running one 3 s after the press, starts the player's dance at 6 s and reports the win at
 * 9 s.
 */
#include "missions/onfoot/strangers/followeroff.h"

#include "core/session/GameManager.h"
#include "core/session/LevelManager.h"
#include "missions/onfoot/MissionOutcome.h"
#include "platform/media/Animator.h"

namespace {

// Used for each of the three waits, so changing it shifts the whole sequence.
constexpr double kRunOffStep = 3;

}  // namespace

void followeroff::on_trigger_enter(engine::Collider& other) {
  if (other.object().compare_tag("Player")) policebtn->set_active(true);
}

void followeroff::on_trigger_exit(engine::Collider& other) {
  if (other.object().compare_tag("Player")) policebtn->set_active(false);
}

void followeroff::policesound() {
  gameplaymusic->set_active(false);
  policesoundobj->set_active(true);
  start_sequence(RunOff());
  // Hidden at the press, not at the end of the sequence. Leaving the volume and entering again
  // shows the button once more, and a second press then starts another run.
  policebtn->set_active(false);
}

// A second call plays the run-off again; only the first one ends the level.
engine::Sequence followeroff::RunOff() {
  co_await engine::wait_seconds(kRunOffStep);
  pedosit->set_active(false);
  pedorun->set_active(true);
  // Switched off along with the swap, so the level timer is not running during the 6 s left before
  // the win.
  LevelManager::instance->UseTimer = false;
  co_await engine::wait_seconds(kRunOffStep);
  auto* animator = myplayer->get_component<engine::Animator>();
  // A `myplayer` without an Animator ends the sequence here, with the figures swapped and the
  // timer off but no win reported.
  if (!animator) throw engine::MissingReference("no Animator on myplayer");
  animator->play("SkiDanceLoop");
  co_await engine::wait_seconds(kRunOffStep);
  moral->set_active(true);
  ReportOnce(reported, *GameManager::Instance, MissionOutcome::Success);
}

template <>
const engine::Registered engine::Registration<followeroff>::registered =
    engine::register_component<followeroff>("followeroff")
        .field("policebtn", &followeroff::policebtn)
        .field("policesoundobj", &followeroff::policesoundobj)
        .field("gameplaymusic", &followeroff::gameplaymusic)
        .field("pedosit", &followeroff::pedosit)
        .field("pedorun", &followeroff::pedorun)
        .field("myplayer", &followeroff::myplayer)
        .field("moral", &followeroff::moral)
        .field("reported", &followeroff::reported, engine::Private)
        .method("policesound", &followeroff::policesound);
