/*
 * Sells upgrade levels for the vehicle named by kTruckID and keeps the level and price texts in
 * step. The three kinds of upgrade differ only in data: each Kind holds a key family and pointers
 * to members, so one set of functions serves them all. A purchase reads level and balance from the
 * store, checks the cap, the price and the funds in that order, then writes both back and
 * refreshes the texts.
 */
#include "economy/shop/UpgradeSystem.h"

#include <cstdint>
#include <string>

#include "economy/shop/Balance.h"
#include "economy/shop/playertexturechange.h"
#include "platform/scene/Engine.h"
#include "platform/services/AdService.h"

namespace {

// From this level on the price texts say "Completed".
constexpr int kPricedLevels = 10;

}  // namespace

// The values follow the field order of Kind: key family, level, prices, level text, price text,
// paid in coins. The pointers name members, not objects, so they are resolved against the current
// screen with this->*. The final flag is true for this kind alone.
const UpgradeSystem::Kind UpgradeSystem::kEngine{
    pref::kEngineLevel,        &UpgradeSystem::tEngine,         &UpgradeSystem::enginePrice,
    &UpgradeSystem::EngineTXT, &UpgradeSystem::enginePriceText, true};
const UpgradeSystem::Kind UpgradeSystem::kSpeed{
    pref::kSpeedLevel,        &UpgradeSystem::tSpeed,         &UpgradeSystem::speedPrice,
    &UpgradeSystem::SpeedTXT, &UpgradeSystem::speedPriceText, false};
const UpgradeSystem::Kind UpgradeSystem::kFuel{
    pref::kFuelLevel,        &UpgradeSystem::tFuel,         &UpgradeSystem::fuelPrice,
    &UpgradeSystem::FuelTXT, &UpgradeSystem::fuelPriceText, false};

void UpgradeSystem::start() { LoadUpgrade(); }

void UpgradeSystem::update() {
  // Needs a money holder that has started. The text shows that holder's money, not the coins that
  // pay for engine upgrades.
  mycoins->set_text(std::to_string(playertexturechange::instance->moneyAmount));
}

void UpgradeSystem::LoadUpgrade() {
  const int vehicle = pref::get(pref::kTruckID);
  for (const Kind* kind : {&kEngine, &kSpeed, &kFuel}) {
    this->*kind->level = pref::get(kind->level_key(vehicle));
    ShowLevel(*kind);
  }
  // Prices come after the levels, since NextPrice picks its entry by the level member that the
  // loop above has just filled.
  for (const Kind* kind : {&kEngine, &kSpeed, &kFuel}) ShowPrice(*kind);
}

void UpgradeSystem::EngineUpgrade() { Upgrade(kEngine); }
void UpgradeSystem::SpeedUpgrade() { Upgrade(kSpeed); }
void UpgradeSystem::FuelUpgrade() { Upgrade(kFuel); }

// The level is read again for the vehicle selected now: the screen may have been loaded for
// another vehicle before the player paged.
void UpgradeSystem::Upgrade(const Kind& kind) {
  const int vehicle = pref::get(pref::kTruckID);
  int& level = this->*kind.level;
  level = pref::get(kind.level_key(vehicle));
  // Two limits apply. This one is the configured cap, and at its default of 0 nothing is sold;
  // NextPrice adds its own, so with a cap of 12 and 12 prices a vehicle at level 10 passes here
  // and still stops below.
  if (level >= maxUpgradeLevel) return;
  const int* price = NextPrice(kind);
  if (!price) return;
  const int balance = kind.paid_in_coins ? pref::get(pref::kCoins) : pref::get(pref::kMoneyAmount);
  // The balance must exceed the price: at a price of 500, a balance of 500 opens the shop panel,
  // while 501 buys and leaves 1.
  if (!(*price < balance)) {
    Shop->set_active(true);
    return;
  }
  if (kind.paid_in_coins) {
    // The price is widened to 64 bits before it is negated, as capped_sum expects. Coins are
    // written to the store directly; money goes through add_money, which also updates the holder
    // that update() reads.
    pref::set(pref::kCoins, capped_sum(balance, -std::int64_t{*price}));
  } else {
    playertexturechange::add_money(-std::int64_t{*price});
  }
  // `level` is a reference to the member, so this step is also what ShowLevel and ShowPrice read
  // below.
  level += 1;
  pref::set(kind.level_key(vehicle), level);
  ShowLevel(kind);
  ShowPrice(kind);
}

void UpgradeSystem::ShowLevel(const Kind& kind) {
  (this->*kind.level_text)
      ->set_text(std::to_string(this->*kind.level) + " /" + std::to_string(maxUpgradeLevel));
}

void UpgradeSystem::ShowPrice(const Kind& kind) {
  const int* price = NextPrice(kind);
  (this->*kind.price_text)->set_text(price ? std::to_string(*price) + " $" : "Completed");
}

const int* UpgradeSystem::NextPrice(const Kind& kind) const {
  const int level = this->*kind.level;
  const std::vector<int>& prices = this->*kind.prices;
  // A null result means that no further level is for sale: level 10 gives null even with 12
  // prices, and level 3 gives null with 3 prices. Otherwise the pointer leads into the price list
  // itself and holds only while that list is unchanged.
  if (level < 0 || level >= kPricedLevels || static_cast<std::size_t>(level) >= prices.size()) {
    return nullptr;
  }
  return &prices[static_cast<std::size_t>(level)];
}

void UpgradeSystem::ToggleUpgradeMenu(engine::Ref<engine::SceneObject> target) {
  // For a vehicle that is not owned the target keeps its state, so a menu already open is not
  // closed by this either.
  if (!pref::is_yes(pref::kTruckOwned(pref::get(pref::kTruckID)))) return;
  target->set_active(!target->active_self());
}

// The money is granted at the press, whether or not the video is watched.
void UpgradeSystem::buycoinsbtn(int amount) {
  engine().service<engine::AdService>().show_rewarded_video();
  playertexturechange::add_money(amount);
}

template <>
const engine::Registered engine::Registration<UpgradeSystem>::registered =
    engine::register_component<UpgradeSystem>("UpgradeSystem")
        .field("tEngine", &UpgradeSystem::tEngine, engine::State)
        .field("tSpeed", &UpgradeSystem::tSpeed, engine::State)
        .field("tFuel", &UpgradeSystem::tFuel, engine::State)
        .field("maxUpgradeLevel", &UpgradeSystem::maxUpgradeLevel)
        .field("EngineTXT", &UpgradeSystem::EngineTXT)
        .field("SpeedTXT", &UpgradeSystem::SpeedTXT)
        .field("FuelTXT", &UpgradeSystem::FuelTXT)
        .field("enginePrice", &UpgradeSystem::enginePrice)
        .field("speedPrice", &UpgradeSystem::speedPrice)
        .field("fuelPrice", &UpgradeSystem::fuelPrice)
        .field("enginePriceText", &UpgradeSystem::enginePriceText)
        .field("speedPriceText", &UpgradeSystem::speedPriceText)
        .field("fuelPriceText", &UpgradeSystem::fuelPriceText)
        .field("Shop", &UpgradeSystem::Shop)
        .field("mycoins", &UpgradeSystem::mycoins)
        .method("EngineUpgrade", &UpgradeSystem::EngineUpgrade)
        .method("SpeedUpgrade", &UpgradeSystem::SpeedUpgrade)
        .method("FuelUpgrade", &UpgradeSystem::FuelUpgrade)
        .method("ToggleUpgradeMenu", &UpgradeSystem::ToggleUpgradeMenu)
        .method("buycoinsbtn", &UpgradeSystem::buycoinsbtn)
        .method("LoadUpgrade", &UpgradeSystem::LoadUpgrade);
