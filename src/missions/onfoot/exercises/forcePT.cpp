/*
 * Runs a loop of timed prompts and matches them against exercise presses. update starts Prompt,
 * which lights one button, darkens it and hands over to NextPrompt; that raises IsActiveNot, so
 * update starts the next round about 4 + 2 + 1 = 7 s after the last. The exercise methods go
 * through Exercise, which leaves a press waiting in `a`, and ScorePress turns it into points from
 * update or clickk. Both sides share the buttons' interactable state and scoredInWindow.
 */
#include "missions/onfoot/exercises/forcePT.h"

#include <cstddef>
#include <string>

#include "core/session/HUD_PopupManager.h"
#include "missions/onfoot/MissionOutcome.h"
#include "missions/onfoot/exercises/ExerciseGame.h"
#include "platform/scene/Engine.h"

namespace {

constexpr double kLead = 4;
constexpr double kWindow = 2;
constexpr double kBetweenPrompts = 1;
constexpr int kPoints = 10;
constexpr int kGoal = 100;

}  // namespace

void forcePT::start() {
  HUD_PopupManager::Instance->onhideControl();
  controlss->set_active(false);
}

engine::Button& forcePT::Entry(int index) const {
  // The list is filled by the scene and operator[] does not check its range. Prompt visits entries
  // 0 to 3, so a list shorter than four throws here.
  if (index < 0 || static_cast<std::size_t>(index) >= btns.size()) {
    throw engine::MissingReference("the button list has no entry " + std::to_string(index));
  }
  return *btns[static_cast<std::size_t>(index)];
}

void forcePT::update() {
  if (IsActiveNot && !reported) start_sequence(Prompt());
  ScorePress();
  // Scoring comes first, so a tenth hit counted in this frame is reported in it. The equality
  // holds because the score climbs from 0 in steps of 10 and so lands on 100 exactly.
  if (scorevalue == kGoal && !reported) {
    score->set_text(std::to_string(scorevalue));
    ReportOnce(reported, effort::GameOn(*GM), MissionOutcome::Success);
    engine().log().info("200");
    engine().log().info("Mission Clear");
    btnsss->set_active(false);
  }
}

// A waiting press scores while a button is lit, once per window.
void forcePT::ScorePress() {
  // `a` reads the other way round: false means a press is waiting. A press that finds no lit
  // button leaves it false and is tried again next frame.
  if (a || scoredInWindow) return;
  for (int i = 0; i < kButtons; ++i) {
    if (!Entry(i).interactable) continue;
    engine().log().info("Button 1 pressed 1 time");
    a = true;
    scoredInWindow = true;
    scorevalue += kPoints;
    score->set_text(std::to_string(scorevalue));
    return;
  }
}

engine::Sequence forcePT::Prompt() {
  const int r = engine().random().range(0, kButtons);
  // Lowered before the first wait; otherwise update would start another prompt on each frame of
  // the lead.
  IsActiveNot = false;
  co_await engine::wait_seconds(kLead);
  // Reopens scoring just before the button lights; ScorePress leaves the flag set from a hit until
  // here.
  scoredInWindow = false;
  for (int i = 0; i < kButtons; ++i) Entry(i).interactable = i == r;
  co_await engine::wait_seconds(kWindow);
  for (int i = 0; i < kButtons; ++i) Entry(i).interactable = false;
  engine().log().info("case" + std::to_string(r));
  // A win during the window ends the chain, as IsActiveNot then stays false.
  if (!reported) start_sequence(NextPrompt());
}

engine::Sequence forcePT::NextPrompt() {
  co_await engine::wait_seconds(kBetweenPrompts);
  IsActiveNot = true;
}

void forcePT::Exercise(const char* trigger, std::initializer_list<int> locks) {
  controlss->set_active(false);
  ++countt;
  b = true;
  // While a press is still waiting, a further one is counted in countt but does not restart the
  // animation.
  if (a) {
    for (const auto& character : anim) character->set_trigger(trigger);
    a = false;
  }
  // Once per button: the lock closes the window on that button's next click.
  for (int index : locks) {
    // Listeners add up, so a second one would run clickk twice per click. After pushups has locked
    // button 1, circless adds listeners to 2 and 3 alone.
    if (locked[static_cast<std::size_t>(index)]) continue;
    Entry(index).on_click.add_listener([self = engine::Ref<forcePT>(this)] { self->clickk(); });
    locked[static_cast<std::size_t>(index)] = true;
  }
}

void forcePT::situpss() { Exercise("situps", {0}); }
void forcePT::pushups() { Exercise("push", {1}); }
void forcePT::circless() { Exercise("circle", {1, 2, 3}); }
void forcePT::bellys() { Exercise("Belly", {1, 2, 3}); }

// The click that closes the window still scores if the window has not; a press left waiting
// is dropped with the window, so it cannot score in the next one without a press there.
void forcePT::clickk() {
  ScorePress();
  for (int i = 0; i < kButtons; ++i) Entry(i).interactable = false;
  a = true;
}

template <>
const engine::Registered engine::Registration<forcePT>::registered =
    engine::register_component<forcePT>("forcePT")
        .field("anim", &forcePT::anim)
        .field("countt", &forcePT::countt)
        .field("btns", &forcePT::btns)
        .field("IsActiveNot", &forcePT::IsActiveNot, engine::Private)
        .field("a", &forcePT::a)
        .field("b", &forcePT::b)
        .field("scorevalue", &forcePT::scorevalue)
        .field("score", &forcePT::score)
        .field("levelsucesss", &forcePT::levelsucesss)
        .field("GM", &forcePT::GM)
        .field("levelfail", &forcePT::levelfail)
        .field("btnsss", &forcePT::btnsss)
        .field("controlss", &forcePT::controlss)
        .field("timer", &forcePT::timer)
        .field("reported", &forcePT::reported, engine::Private)
        .method("situpss", &forcePT::situpss)
        .method("pushups", &forcePT::pushups)
        .method("circless", &forcePT::circless)
        .method("bellys", &forcePT::bellys)
        .method("clickk", &forcePT::clickk);
