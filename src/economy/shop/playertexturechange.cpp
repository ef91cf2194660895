/*
 * Passes money changes through one static function that reads the store, adds within the int
 * range, writes back and refreshes the holder on screen. The stored balance is the one that
 * counts; the holder's copy is read from it again each frame for the two texts.
 */
#include "economy/shop/playertexturechange.h"

#include <string>

#include "economy/shop/Balance.h"
#include "platform/scene/Engine.h"
#include "progression/PrefKeys.h"

namespace {

constexpr int kAddedAmount = 5000;

}  // namespace

engine::Shared<playertexturechange> playertexturechange::instance;

void playertexturechange::start() {
  instance = this;
  moneyAmount = pref::get(pref::kMoneyAmount);
}

void playertexturechange::update() {
  moneyAmount = pref::get(pref::kMoneyAmount);
  const std::string shown = std::to_string(moneyAmount);
  moneyAmountText->set_text(shown);
  moneyAmountText1->set_text(shown);
}

// Assigning the result updates this holder even when `instance` refers to another one.
void playertexturechange::addamountbutton() { moneyAmount = add_money(kAddedAmount); }

int playertexturechange::add_money(std::int64_t amount) {
  // A balance of 2,147,480,000 plus 5000 stops at 2,147,483,647. Nothing stops a spend at zero: 10
  // minus 20 stores -10, so callers compare price and balance first.
  const int money = capped_sum(pref::get(pref::kMoneyAmount), amount);
  pref::set(pref::kMoneyAmount, money);
  engine::Engine& game = engine::Engine::current();
  if (instance.alive() && instance->object().scene() == game.active_scene()) {
    instance->moneyAmount = money;
  }
  return money;
}

template <>
const engine::Registered engine::Registration<playertexturechange>::registered =
    engine::register_component<playertexturechange>("playertexturechange")
        .field("moneyAmount", &playertexturechange::moneyAmount)
        .field("moneyAmountText", &playertexturechange::moneyAmountText)
        .field("moneyAmountText1", &playertexturechange::moneyAmountText1)
        .method("addamountbutton", &playertexturechange::addamountbutton);
