#include "economy/shop/shopping.h"

#include "core/session/LevelManager.h"
#include "economy/shop/playertexturechange.h"
#include "progression/PrefKeys.h"

namespace {

constexpr int kItemPrice = 20;
constexpr int kItems = 3;

}  // namespace

// Every frame, literally: the level ignores the report once the objective is no longer the
// current one, so the objective completes once.
void shopping::update() {
  if (a != kItems) return;
  bag->set_active(true);
  LevelManager::instance->TaskCompleted(ObjectiveName);
}

void shopping::on_trigger_enter(engine::Collider& other) {
  if (other.object().compare_tag("Player")) buypopup->set_active(true);
}

void shopping::yesbtn() {
  // The bag is full: nothing more is sold, nor paid for.
  if (a >= kItems) {
    buypopup->set_active(false);
    return;
  }
  if (pref::get(pref::kMoneyAmount) < kItemPrice) return;
  a += 1;
  playertexturechange::add_money(-kItemPrice);
  buypopup->set_active(false);
}

void shopping::nobtn() { buypopup->set_active(false); }

template <>
const engine::Registered engine::Registration<shopping>::registered =
    engine::register_component<shopping>("shopping")
        .field("a", &shopping::a)
        .field("buypopup", &shopping::buypopup)
        .field("bag", &shopping::bag)
        .field("p1", &shopping::p1)
        .field("p2", &shopping::p2)
        .field("ObjectiveName", &shopping::ObjectiveName)
        .method("yesbtn", &shopping::yesbtn)
        .method("nobtn", &shopping::nobtn);
