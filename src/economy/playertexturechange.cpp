/*
 * Keeps an in-memory copy of the stored money balance, shows it in two texts and lets a button add
 * a fixed sum.
 */
#include "economy/playertexturechange.h"

#include <string>

#include "platform/scene/Engine.h"
#include "progression/PrefKeys.h"

engine::Shared<playertexturechange> playertexturechange::instance;

void playertexturechange::start() {
  instance = this;
  moneyAmount = pref::get(pref::kMoneyAmount);
}

void playertexturechange::update() {
  // Read again each frame, so a balance written by other code reaches the texts without any
  // notification.
  moneyAmount = pref::get(pref::kMoneyAmount);
  const std::string shown = std::to_string(moneyAmount);
  moneyAmountText->set_text(shown);
  moneyAmountText1->set_text(shown);
}

void playertexturechange::addamountbutton() {
  moneyAmount += 5000;
  // The sum has to be stored here, because the next update() replaces moneyAmount with the stored
  // value and would drop the added 5000.
  pref::set(pref::kMoneyAmount, moneyAmount);
}

template <>
const engine::Registered engine::Registration<playertexturechange>::registered =
    engine::register_component<playertexturechange>("playertexturechange")
        .field("moneyAmount", &playertexturechange::moneyAmount)
        .field("moneyAmountText", &playertexturechange::moneyAmountText)
        .field("moneyAmountText1", &playertexturechange::moneyAmountText1)
        .method("addamountbutton", &playertexturechange::addamountbutton);
