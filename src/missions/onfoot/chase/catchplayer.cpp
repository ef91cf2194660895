/*
 * Runs a survival countdown against a bar that touches drain. Trigger and contact events both go
 * through Touched, which lowers the fill of Mask, and update reads that fill each frame to decide
 * a loss before it looks at the timer. Survived handles the win, and the shared reported flag is
 * passed with either outcome.
 */
#include "missions/onfoot/chase/catchplayer.h"

#include "core/session/AudioManager.h"
#include "core/session/GameManager.h"
#include "core/session/HUD_PopupManager.h"
#include "core/session/LevelManager.h"
#include "missions/onfoot/MissionOutcome.h"
#include "missions/onfoot/TimerText.h"
#include "platform/scene/Engine.h"

namespace {

// Share of the bar lost per touch. Touched adds a hundredth of the frame time, so at 0.02 s a
// touch takes 0.2002 and the fifth surely empties a full bar.
constexpr float kTouch = 0.2f;

}  // namespace

void catchplayer::start() {
  HUD_PopupManager::Instance->PauseButton->object().set_active(false);
  progresBarr->set_active(true);
  timeeText->set_active(true);
  timerIsRunning = true;
  Mask->set_fill_amount(1);
}

// The first outcome ends the game: an empty bar stops the timer, a win stops it too.
void catchplayer::update() {
  timeText->set_text(TimerText(timeRemaining));
  // Checked before the timer, so a bar emptied in the frame in which time would run out still
  // counts as a loss.
  if (Mask->fill_amount() <= 0) {
    timerIsRunning = false;
    ReportOnce(reported, *GameManager::Instance, MissionOutcome::Failure);
    return;
  }
  // After either outcome the countdown stays stopped and Survived is not entered again from here.
  if (!timerIsRunning) return;
  if (timeRemaining > 0) {
    // The win follows one frame after the time reaches 0 or less, because this branch only
    // subtracts.
    timeRemaining -= static_cast<float>(engine().time().delta_time());
  } else {
    Survived();
  }
}

void catchplayer::Survived() {
  engine().log().info("Time has run out!");
  timeRemaining = 0;
  timerIsRunning = false;
  moral->set_active(true);
  ReportOnce(reported, *GameManager::Instance, MissionOutcome::Success);
  Mask->set_fill_amount(1);
  LevelManager::Instance->EventCamera->set_active(true);
  if (!d) {
    d = true;
    AM->PlaySound(AM->Win);
  }
}

void catchplayer::on_trigger_enter(engine::Collider& other) { Touched(other.object()); }

void catchplayer::on_contact(const engine::Contact& contact) {
  // A contact may come without another collider, and then there is no object to test.
  if (contact.other) Touched(contact.other->object());
}

void catchplayer::Touched(const engine::SceneObject& other) {
  if (!other.compare_tag("Player")) return;
  Mask->set_fill_amount(Mask->fill_amount() -
                        (static_cast<float>(engine().time().delta_time()) / 100 + kTouch));
}

template <>
const engine::Registered engine::Registration<catchplayer>::registered =
    engine::register_component<catchplayer>("catchplayer")
        .field("timerIsRunning", &catchplayer::timerIsRunning)
        .field("timeRemaining", &catchplayer::timeRemaining)
        .field("timeText", &catchplayer::timeText)
        .field("Mask", &catchplayer::Mask)
        .field("AM", &catchplayer::AM)
        .field("progresBarr", &catchplayer::progresBarr)
        .field("moral", &catchplayer::moral)
        .field("timeeText", &catchplayer::timeeText)
        .field("d", &catchplayer::d, engine::Private)
        .field("reported", &catchplayer::reported, engine::Private);
