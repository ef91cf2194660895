#include "economy/playertexturechange.h"

#include <string>

#include "platform/scene/Engine.h"

engine::Shared<playertexturechange> playertexturechange::instance;

void playertexturechange::start() {
  instance = this;
  moneyAmount = engine().prefs().get_int(kMoneyKey);
}

void playertexturechange::update() {
  moneyAmount = engine().prefs().get_int(kMoneyKey);
  const std::string shown = std::to_string(moneyAmount);
  moneyAmountText->set_text(shown);
  moneyAmountText1->set_text(shown);
}

void playertexturechange::addamountbutton() {
  moneyAmount += 5000;
  engine().prefs().set_int(kMoneyKey, moneyAmount);
}

template <>
const engine::Registered engine::Registration<playertexturechange>::registered =
    engine::register_component<playertexturechange>("playertexturechange")
        .field("moneyAmount", &playertexturechange::moneyAmount)
        .field("moneyAmountText", &playertexturechange::moneyAmountText)
        .field("moneyAmountText1", &playertexturechange::moneyAmountText1)
        .method("addamountbutton", &playertexturechange::addamountbutton);
