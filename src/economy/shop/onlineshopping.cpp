/*
 * Counts the items bought in a popup and moves the mission on at the third. The priced buttons all
 * lead to BuyFor, which checks the money, counts the item and takes the payment, while update()
 * watches the count.
 */
#include "economy/shop/onlineshopping.h"

#include "economy/shop/playertexturechange.h"
#include "progression/PrefKeys.h"

namespace {

constexpr int kItems = 3;

}  // namespace

void onlineshopping::update() {
  // This runs every frame while the count is 3, so coin and task are kept shown and the popup kept
  // closed.
  if (a != kItems) return;
  coin->set_active(true);
  task->set_active(true);
  buypopup->set_active(false);
}

void onlineshopping::buy10() { BuyFor(10); }
void onlineshopping::buy15() { BuyFor(15); }
void onlineshopping::buy20() { BuyFor(20); }
void onlineshopping::buy25() { BuyFor(25); }
void onlineshopping::buy30() { BuyFor(30); }
void onlineshopping::buy40() { BuyFor(40); }

void onlineshopping::BuyFor(int price) {
  // A balance equal to the price is enough: 20 buys an item for 20 and leaves 0. A refused press
  // changes nothing.
  if (pref::get(pref::kMoneyAmount) < price) return;
  a += 1;
  playertexturechange::add_money(-price);
}

template <>
const engine::Registered engine::Registration<onlineshopping>::registered =
    engine::register_component<onlineshopping>("onlineshopping")
        .field("a", &onlineshopping::a)
        .field("buypopup", &onlineshopping::buypopup)
        .field("coin", &onlineshopping::coin)
        .field("task", &onlineshopping::task)
        .method("buy10", &onlineshopping::buy10)
        .method("buy15", &onlineshopping::buy15)
        .method("buy20", &onlineshopping::buy20)
        .method("buy25", &onlineshopping::buy25)
        .method("buy30", &onlineshopping::buy30)
        .method("buy40", &onlineshopping::buy40);
