/*
 * Plays a tug of war between taps and drain on one bar. btn raises the bar and cues the next pose,
 * update lowers it and tests both ends, and End reports the result and sets `reported`, which
 * stops the other two. At 60 frames and five taps a second the bar gains about 0.051 and loses
 * 0.013 each second, so it climbs from 0.3 to 0.95 in about 17 s.
 */
#include "missions/onfoot/exercises/joging.h"

#include "core/session/AudioManager.h"
#include "core/session/HUD_PopupManager.h"
#include "missions/onfoot/exercises/ExerciseGame.h"
#include "platform/scene/Engine.h"

void joging::start() {
  HUD_PopupManager::Instance->onhideControl();
  Mask->set_fill_amount(effort::kStart);
}

void joging::btn() {
  if (reported) return;
  effort::Tap(*Mask, engine().time().delta_time());
  const char* pose = a ? "yoga" : "yoga1";
  for (const auto& character : {myPlayer, y1, y2, y3}) effort::Cue(*character, pose);
  // Flipped after the cues, so all four characters get the same trigger: "yoga" on the first tap,
  // "yoga1" on the second.
  a = !a;
}

void joging::update() {
  if (reported) return;
  // Draining before the tests means that a bar tapped to 0.9501 falls to about 0.9499 at 60 frames
  // a second and does not win yet.
  effort::Drain(*Mask, engine().time().delta_time());
  if (Mask->fill_amount() <= 0) {
    End(MissionOutcome::Failure);
  } else if (Mask->fill_amount() >= effort::kFull) {
    End(MissionOutcome::Success);
  }
}

// The first outcome ends the game: the bar stops and taps do nothing more.
void joging::End(MissionOutcome outcome) {
  effort::Cue(*myPlayer, "Idle");
  ReportOnce(reported, effort::GameOn(*GM), outcome);
  const bool won = outcome == MissionOutcome::Success;
  if (!won) engine().log().info("level fail");
  bool& played = won ? e : d;
  if (!played) {
    played = true;
    AM->PlaySound(won ? AudioManager::instance->Win : AudioManager::instance->Lose);
  }
  if (won) engine().log().info("level clear");
}

template <>
const engine::Registered engine::Registration<joging>::registered =
    engine::register_component<joging>("joging")
        .field("AM", &joging::AM)
        .field("myPlayer", &joging::myPlayer)
        .field("y1", &joging::y1)
        .field("y2", &joging::y2)
        .field("y3", &joging::y3)
        .field("GM", &joging::GM)
        .field("Mask", &joging::Mask)
        .field("a", &joging::a, engine::Private)
        .field("d", &joging::d, engine::Private)
        .field("e", &joging::e, engine::Private)
        .field("reported", &joging::reported, engine::Private)
        .method("btn", &joging::btn);
