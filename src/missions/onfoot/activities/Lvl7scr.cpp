/*
 * Runs the dance game as a loop between a repeating timer and the four button handlers. Prompt
 * lights a random move and opens it for one press, and dance0 to dance3 pass their number to
 * Dance, which scores it or takes a life. The two sides meet in currentval and canpress, while
 * update shows the totals each frame and reports the outcome when lives run out or the score is
 * reached.
 */
#include "missions/onfoot/activities/Lvl7scr.h"

#include <cstddef>
#include <string>

#include "core/session/AudioManager.h"
#include "core/session/GameManager.h"
#include "core/session/HUD_PopupManager.h"
#include "missions/onfoot/MissionOutcome.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"

namespace {

constexpr int kMoves = 4;
constexpr int kLives = 3;
constexpr int kScoreToWin = 10;
constexpr double kFirstPrompt = 3;
constexpr double kPromptInterval = 4;
// About 0.47, so a dimmed button stays visible at roughly half opacity.
constexpr float kDimmedAlpha = 120.0f / 255.0f;
constexpr float kLitAlpha = 1;
constexpr int kDanceLayer = 5;
constexpr float kDanceFadeSeconds = 0.1f;
constexpr const char* kPromptCall = "Prompt";

}  // namespace

void Lvl7scr::start() {
  lives = kLives;
  // Prompts come at 3 s, 7 s, 11 s and so on. The name passed here must match the one given to
  // cancel_invoke, or the prompts would go on after the end.
  invoke_repeating(kPromptCall, kFirstPrompt, kPromptInterval, [this] { Prompt(); });
  DimButtons();
  playeranimator->cross_fade_in_fixed_time("dan", kDanceFadeSeconds, kDanceLayer);
  playeranimator->play("dan", kDanceLayer);
}

void Lvl7scr::update() {
  // at() throws if the list has fewer than two texts: lives come first, score second.
  livesnscore.at(0)->set_text(std::to_string(lives));
  livesnscore.at(1)->set_text(std::to_string(score));
  auto* hud = gamemanager->get_component<HUD_PopupManager>();
  if (!hud) throw engine::MissingReference("no HUD_PopupManager on gamemanager");
  // Repeated every frame, so a HUD shown again by other code is hidden at the next update.
  hud->HUD->object().set_active(false);
  if (runonce || (lives > 0 && score < kScoreToWin)) return;
  auto* game = gamemanager->get_component<GameManager>();
  if (!game) throw engine::MissingReference("no GameManager on gamemanager");
  // Lives are tested first, so with 0 lives and a score of 10 in the same frame the result is
  // Failure.
  ReportOnce(runonce, *game, lives <= 0 ? MissionOutcome::Failure : MissionOutcome::Success);
  // The game is over: no more prompts behind the outcome panel.
  cancel_invoke(kPromptCall);
}

void Lvl7scr::dance0() { Dance(0); }
void Lvl7scr::dance1() { Dance(1); }
void Lvl7scr::dance2() { Dance(2); }
void Lvl7scr::dance3() { Dance(3); }

// A prompt left unanswered costs a life when the next one lights.
void Lvl7scr::Prompt() {
  // canpress is still true only if nobody pressed since the last prompt. It starts false, so the
  // first prompt costs nothing.
  if (canpress) LoseLife();
  DimButtons();
  // The upper bound is exclusive: the draw is 0 to 3, and the same move may come twice running.
  currentval = engine().random().range(0, kMoves);
  SetButtonAlpha(currentval, kLitAlpha);
  canpress = true;
}

// Only the first press of a prompt counts; later ones only dim the buttons.
void Lvl7scr::Dance(int move) {
  if (canpress) {
    // Closed before the move is judged, so a second press can neither score nor cost a life.
    canpress = false;
    if (move == currentval) {
      ++score;
      AM->PlaySound(AM->correct);
    } else {
      LoseLife();
    }
  }
  DimButtons();
}

void Lvl7scr::LoseLife() {
  --lives;
  AM->PlaySound(AM->wrong);
}

void Lvl7scr::DimButtons() {
  for (int move = 0; move < kMoves; ++move) SetButtonAlpha(move, kDimmedAlpha);
}

void Lvl7scr::SetButtonAlpha(int move, float alpha) {
  engine::Button& button = *buttons.at(static_cast<std::size_t>(move));
  auto* image = button.object().get_component<engine::Image>();
  if (!image) throw engine::MissingReference("no Image on move button " + std::to_string(move));
  // White leaves the image's own colours as they are; only the opacity changes.
  image->set_color({1, 1, 1, alpha});
}

template <>
const engine::Registered engine::Registration<Lvl7scr>::registered =
    engine::register_component<Lvl7scr>("Lvl7scr")
        .field("gamemanager", &Lvl7scr::gamemanager)
        .field("AM", &Lvl7scr::AM)
        .field("buttons", &Lvl7scr::buttons)
        .field("lives", &Lvl7scr::lives, engine::Private)
        .field("score", &Lvl7scr::score, engine::Private)
        .field("currentval", &Lvl7scr::currentval, engine::Private)
        .field("canpress", &Lvl7scr::canpress, engine::Private)
        .field("runonce", &Lvl7scr::runonce, engine::Private)
        .field("livesnscore", &Lvl7scr::livesnscore)
        .field("playeranimator", &Lvl7scr::playeranimator)
        .method("dance0", &Lvl7scr::dance0)
        .method("dance1", &Lvl7scr::dance1)
        .method("dance2", &Lvl7scr::dance2)
        .method("dance3", &Lvl7scr::dance3);
