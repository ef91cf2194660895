/*
 * Waits once in a sequence begun by start, then switches the scene over in one go.
 */
#include "missions/onfoot/levelsetup/Lvl3scr.h"

#include "core/triggers/LevelStartCutscene.h"

namespace {

constexpr double kQuizDelay = 12;

}  // namespace

void Lvl3scr::start() { start_sequence(ShowQuiz()); }

engine::Sequence Lvl3scr::ShowQuiz() {
  co_await engine::wait_seconds(kQuizDelay);
  teacher->set_enabled(false);
  quizgame->set_active(true);
  // Looked up only after the wait, so a cam without the component throws when the quiz is already
  // showing.
  auto* cutscene = cam->get_component<LevelStartCutscene>();
  if (!cutscene) throw engine::MissingReference("no LevelStartCutscene on cam");
  cutscene->set_enabled(true);
}

template <>
const engine::Registered engine::Registration<Lvl3scr>::registered =
    engine::register_component<Lvl3scr>("Lvl3scr")
        .field("quizgame", &Lvl3scr::quizgame)
        .field("teacher", &Lvl3scr::teacher)
        .field("cam", &Lvl3scr::cam);
