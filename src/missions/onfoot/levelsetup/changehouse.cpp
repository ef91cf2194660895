/*
 * Maps the stored level number to one of three houses, once at start.
 */
#include "missions/onfoot/levelsetup/changehouse.h"

#include <cstddef>

#include "progression/PrefKeys.h"

namespace {

constexpr int kHouses = 3;
constexpr int kLevelsPerHouse = 4;

}  // namespace

void changehouse::start() {
  const int level = pref::get(pref::kChosenLevel);
  // Without this, level 0 would give (0 - 1) / 4 = 0 and show the first house.
  if (level < 1 || level > kHouses * kLevelsPerHouse) return;
  // Level 4 gives 3 / 4 = 0 and level 5 gives 4 / 4 = 1.
  const int shown = (level - 1) / kLevelsPerHouse;
  for (int house = 0; house < kHouses; ++house) {
    houses.at(static_cast<std::size_t>(house))->set_active(house == shown);
  }
}

template <>
const engine::Registered engine::Registration<changehouse>::registered =
    engine::register_component<changehouse>("changehouse").field("houses", &changehouse::houses);
