/*
 * Runs the course's clock, fuel and coin score and writes them to the HUD. start launches
 * StartCourse, which loads the coins and launches the Fuel loop, while update refreshes the
 * elapsed time each frame. The course ends through EndCourse, called by FuelOut here or by the
 * finish line, and the shared courseOver flag lets only the first caller go on. Best times are
 * kept in the store per level ID.
 */
#include "core/course/ItemManager.h"

#include <string>
#include <utility>

#include "core/course/CourseClock.h"
#include "platform/motion/VehicleController.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "progression/PrefKeys.h"

void ItemManager::start() { start_sequence(StartCourse()); }

void ItemManager::update() { TimeUP(); }

engine::Sequence ItemManager::StartCourse() {
  startTime = static_cast<float>(engine().time().time());
  TotalScore = pref::get(pref::kCoins);
  ScoreText->set_text(std::to_string(TotalScore));
  FuelSlider->set_value(static_cast<float>(TotalFuel));
  // The drain runs as a sequence of its own, so the wait below does not hold it up.
  start_sequence(Fuel());
  co_await engine::wait_seconds(3.0);
  // Coins added by AddScore during the three seconds are part of what is stored here.
  pref::set(pref::kCoins, TotalScore);
}

engine::Sequence ItemManager::Fuel() {
  while (true) {
    co_await engine::wait_seconds(FualInterval);
    // Tested after the wait, so a finish reached in the meantime stops the drain before another
    // unit is taken.
    if (courseOver) co_return;
    TotalFuel -= 1;
    FuelSlider->set_value(static_cast<float>(TotalFuel));
    // The text is taken from the slider, so it shows the value the slider holds even where that
    // differs from TotalFuel.
    FuelText->set_text(course::number_text(FuelSlider->value()));
    // Zero still counts as running. From 100, tick 100 reaches 0 and tick 101 reaches -1 and ends
    // the course, about 30 seconds at 0.3 seconds a tick without a refill.
    if (TotalFuel < 0) {
      FuelOut();
      co_return;
    }
  }
}

void ItemManager::FuelOut() {
  if (!EndCourse()) return;
  finishMenu->set_active(true);
  FinishMenuText->set_text(std::to_string(TotalScore));
  // The store already holds the balance the course started with: the running score is the
  // whole new balance.
  pref::set(pref::kCoins, TotalScore);
  // The coins are set before this lookup, so a missing vehicle throws only after the balance has
  // been written.
  engine::SceneObject* player = engine().active_scene()->find_with_tag("Player");
  engine::VehicleController* vehicle =
      player ? player->get_component<engine::VehicleController>() : nullptr;
  if (!vehicle) throw engine::MissingReference("no vehicle controller on the object tagged Player");
  vehicle->can_control = false;
  engine().time().set_time_scale(0.4343);
}

bool ItemManager::EndCourse() {
  if (courseOver) return false;
  courseOver = true;
  return true;
}

// Changes the running score and its text only; the store is written by StartCourse, FuelOut and
// the finish line.
void ItemManager::AddScore(int value) {
  TotalScore += value;
  ScoreText->set_text(std::to_string(TotalScore));
}

// Works from the start time instead of adding up frames: 125.4 seconds after the start gives 2
// minutes, 5 seconds and "02:05". SaveBestTime and ReadCurrentTIme use the minutes and seconds
// left by the latest call.
void ItemManager::TimeUP() {
  course::Elapsed e = course::elapsed(engine().time().time() - startTime);
  guiTime = e.guiTime;
  minutes = e.minutes;
  seconds = e.seconds;
  textTime = std::move(e.text);
  timerText->set_text(textTime);
}

void ItemManager::SaveBestTime() {
  const int id = pref::get(pref::kLevelID);
  const auto best_minutes = pref::kBestMinutes(id);
  const auto best_seconds = pref::kBestSeconds(id);
  // The flag tells a level without a time from one with a stored time, so a first run is saved
  // without any comparison.
  if (pref::is_yes(pref::kHasBestTime(id))) {
    const float M = pref::get(best_minutes);
    const float S = pref::get(best_seconds);
    // Against a stored 2:30, a run of 2:25 rewrites only the seconds. The exact comparison of
    // minutes works because both are whole numbers.
    if (M == minutes && S != seconds && seconds < S) pref::set(best_seconds, seconds);
    // Fewer minutes win whatever the seconds: 1:50 beats 2:30, and both parts must be replaced
    // together. A run of 3:10 passes neither test and leaves the record alone.
    if (minutes < M) {
      pref::set(best_minutes, minutes);
      pref::set(best_seconds, seconds);
    }
  } else {
    pref::set(best_minutes, minutes);
    pref::set(best_seconds, seconds);
    pref::set_yes(pref::kHasBestTime(id), true);
  }
}

std::string ItemManager::ReadBestTime() const {
  const int id = pref::get(pref::kLevelID);
  return course::clock_text(pref::get(pref::kBestMinutes(id)), pref::get(pref::kBestSeconds(id)));
}

std::string ItemManager::ReadCurrentTIme() const { return course::clock_text(minutes, seconds); }

template <>
const engine::Registered engine::Registration<ItemManager>::registered =
    engine::register_component<ItemManager>("ItemManager")
        .field("TotalScore", &ItemManager::TotalScore)
        .field("ScoreText", &ItemManager::ScoreText)
        .field("FinishMenuText", &ItemManager::FinishMenuText)
        .field("FuelSlider", &ItemManager::FuelSlider)
        .field("FuelText", &ItemManager::FuelText)
        .field("TotalFuel", &ItemManager::TotalFuel)
        .field("FualInterval", &ItemManager::FualInterval)
        .field("Alarm", &ItemManager::Alarm)
        .field("finishMenu", &ItemManager::finishMenu)
        .field("timerText", &ItemManager::timerText)
        .field("bestTime", &ItemManager::bestTime)
        .field("currentTime", &ItemManager::currentTime)
        .field("startTime", &ItemManager::startTime, engine::Private)
        .field("textTime", &ItemManager::textTime, engine::Private)
        .field("guiTime", &ItemManager::guiTime, engine::Private)
        .field("minutes", &ItemManager::minutes, engine::Private)
        .field("seconds", &ItemManager::seconds, engine::Private)
        .field("courseOver", &ItemManager::courseOver, engine::Private)
        .method("AddScore", &ItemManager::AddScore)
        .method("TimeUP", &ItemManager::TimeUP)
        .method("SaveBestTime", &ItemManager::SaveBestTime)
        .method("ReadBestTime", &ItemManager::ReadBestTime)
        .method("ReadCurrentTIme", &ItemManager::ReadCurrentTIme);
