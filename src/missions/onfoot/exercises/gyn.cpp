/*
 * Runs two games side by side: an effort bar raised by repetitions and a countdown that runs while
 * a button is held. gym1 to gym4 go through Repetition, which taps the bar and cues the animation,
 * while update drains it every frame whether or not the countdown runs. gym5 starts the countdown
 * and gym5fail ends it as a loss; update ends it as a win. `reported` is shared by these three, so
 * that the first outcome stands.
 */
#include "missions/onfoot/exercises/gyn.h"

#include "core/session/AudioManager.h"
#include "core/session/GameManager.h"
#include "core/session/HUD_PopupManager.h"
#include "core/session/LevelManager.h"
#include "missions/onfoot/MissionOutcome.h"
#include "missions/onfoot/TimerText.h"
#include "missions/onfoot/exercises/ExerciseGame.h"
#include "platform/scene/Engine.h"

void gyn::start() {
  HUD_PopupManager::Instance->onhideControl();
  Mask->set_fill_amount(effort::kStart);
}

void gyn::Repetition(const char* trigger) {
  effort::Tap(*Mask, engine().time().delta_time());
  effort::Cue(*myplayer, trigger);
}

void gyn::gym1() { Repetition("gym1"); }
void gyn::gym2() { Repetition("gym2"); }
void gyn::gym4() { Repetition("gym4"); }

void gyn::gym3() {
  // The fade belongs to the first gym3 repetition. It runs as its own sequence, so the weight and
  // the animation do not wait for it.
  if (c) {
    start_sequence(Fade());
    c = false;
  }
  weighlong->set_active(true);
  Repetition("gym3");
}

engine::Sequence gyn::Fade() {
  auto* hud = LM->gameManager->object().get_component<HUD_PopupManager>();
  if (!hud) throw engine::MissingReference("no HUD_PopupManager beside the GameManager");
  hud->fader->cover(1);
  co_await engine::wait_seconds(1);
  hud->fader->uncover(1);
}

void gyn::update() {
  if (a) timeText->set_text(TimerText(timeRemaining));
  effort::Drain(*Mask, engine().time().delta_time());
  // The drain has already been taken off here, so a tap must lift the bar slightly past 0.95 to
  // count. Nothing in this class shows btn1 again.
  if (Mask->fill_amount() >= effort::kFull) {
    effort::Cue(*myplayer, "Idle");
    btn1->set_active(false);
  }
  if (!timerIsRunning) return;
  // The frame that takes the time to zero or below still returns, so the win is reported on the
  // following frame.
  if (timeRemaining > 0) {
    timeRemaining -= static_cast<float>(engine().time().delta_time());
    return;
  }
  effort::Cue(*myplayer, "Idle");
  engine().log().info("Time has run out!");
  timeRemaining = 0;
  timerIsRunning = false;
  ReportOnce(reported, *GM, MissionOutcome::Success);
  LevelManager::Instance->EventCamera->set_active(true);
  if (!d) {
    d = true;
    AM->PlaySound(AudioManager::instance->Win);
  }
}

void gyn::gym5() {
  // Without this check a press after a loss would resume the countdown from the time left, and one
  // after a win would run the ending again.
  if (reported) return;
  a = true;
  effort::Cue(*myplayer, "gym5");
  timerIsRunning = true;
}

void gyn::gym5fail() {
  // Time can be up one frame before update reports the win; a release in that gap must not turn it
  // into a loss.
  if (reported || timeRemaining <= 0) return;
  AM->PlaySound(AudioManager::instance->Lose);
  timerIsRunning = false;
  ReportOnce(reported, *GM, MissionOutcome::Failure);
  timeText->object().set_active(false);
  btn->set_active(false);
}

template <>
const engine::Registered engine::Registration<gyn>::registered =
    engine::register_component<gyn>("gyn")
        .field("LM", &gyn::LM)
        .field("timeRemaining", &gyn::timeRemaining)
        .field("timeText", &gyn::timeText)
        .field("startTime", &gyn::startTime, engine::Private)
        .field("GM", &gyn::GM)
        .field("Mask", &gyn::Mask)
        .field("myplayer", &gyn::myplayer)
        .field("btn", &gyn::btn)
        .field("btn1", &gyn::btn1)
        .field("AM", &gyn::AM)
        .field("weighlong", &gyn::weighlong)
        .field("c", &gyn::c)
        .field("a", &gyn::a, engine::Private)
        .field("timerIsRunning", &gyn::timerIsRunning)
        .field("d", &gyn::d, engine::Private)
        .field("reported", &gyn::reported, engine::Private)
        .method("gym1", &gyn::gym1)
        .method("gym2", &gyn::gym2)
        .method("gym3", &gyn::gym3)
        .method("gym4", &gyn::gym4)
        .method("gym5", &gyn::gym5)
        .method("gym5fail", &gyn::gym5fail);
