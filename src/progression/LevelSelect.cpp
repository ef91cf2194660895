/*
 * Fills the course selection screen from the preference store, then handles presses on its level
 * buttons. A press chooses an unlocked level, buys a locked one, or opens the shop when the coins
 * fall short. The unlock flags and the coin balance live in the store and are read again at each
 * press, while the locks and texts only mirror them.
 */
#include "progression/LevelSelect.h"

#include <cmath>
#include <string>

#include "core/course/CourseClock.h"
#include "platform/scene/Engine.h"
#include "progression/PrefKeys.h"

engine::Shared<LevelSelect> LevelSelect::instance;

void LevelSelect::start() {
  instance = this;
  TotalCoins->set_text(std::to_string(pref::get(pref::kCoins)));
  for (std::size_t i = 0; i < Locks.size(); ++i) {
    const int n = static_cast<int>(i);
    if (pref::is_yes(pref::kLevelUnlocked(n))) Locks[i]->set_active(false);
    // The lock is already handled at this point, so a level without a text loses only its best
    // time.
    if (i >= bestTime.size()) {
      engine().log().warning("LevelSelect: no best-time text for level " + std::to_string(n));
      continue;
    }
    bestTime[i]->set_text("Best Time " + course::clock_text(pref::get(pref::kBestMinutes(n)),
                                                            pref::get(pref::kBestSeconds(n))));
  }
  // Set as stored, without raising its change event: nothing changed, nothing to store.
  nightMode->set_is_on_without_notify(pref::is_yes(pref::kNightMode));
}

void LevelSelect::SelectLevel(int id) {
  // Both lists are indexed by id below, so it must fit the shorter one: with 5 locks and 4 prices,
  // id 4 is refused.
  if (id < 0 || static_cast<std::size_t>(id) >= Locks.size() ||
      static_cast<std::size_t>(id) >= levelValues.size()) {
    engine().log().warning("LevelSelect: level " + std::to_string(id) +
                           " is not one of the screen's levels");
    return;
  }
  const auto i = static_cast<std::size_t>(id);
  if (pref::is_yes(pref::kLevelUnlocked(id))) {
    CarSelectMenu->set_active(true);
    pref::set(pref::kLevelID, id);
    LevelSelectMenu->set_active(false);
  } else if (pref::get(pref::kCoins) >= levelValues[i]) {
    // Buying only unlocks; a second press takes the branch above and chooses the level. A balance
    // equal to the price is enough, and 500 coins less a price of 300 leave 200.
    Locks[i]->set_active(false);
    pref::set(pref::kCoins, pref::get(pref::kCoins) - levelValues[i]);
    TotalCoins->set_text(std::to_string(pref::get(pref::kCoins)));
    pref::set_yes(pref::kLevelUnlocked(id), true);
  } else {
    Shop->set_active(true);
  }
}

void LevelSelect::SetNightMode() { start_sequence(StoreNightMode()); }

engine::Sequence LevelSelect::StoreNightMode() {
  // Lets the toggle's own state settle first.
  co_await engine::end_of_frame();
  // Read after the wait, so what is stored is the toggle's state at the end of the frame.
  pref::set_yes(pref::kNightMode, nightMode->is_on());
}

template <>
const engine::Registered engine::Registration<LevelSelect>::registered =
    engine::register_component<LevelSelect>("LevelSelect")
        .field("Locks", &LevelSelect::Locks)
        .field("TotalCoins", &LevelSelect::TotalCoins)
        .field("levelValues", &LevelSelect::levelValues)
        .field("Shop", &LevelSelect::Shop)
        .field("LevelSelectMenu", &LevelSelect::LevelSelectMenu)
        .field("CarSelectMenu", &LevelSelect::CarSelectMenu)
        .field("nightMode", &LevelSelect::nightMode)
        .field("bestTime", &LevelSelect::bestTime)
        .method("SelectLevel", &LevelSelect::SelectLevel)
        .method("SetNightMode", &LevelSelect::SetNightMode);
