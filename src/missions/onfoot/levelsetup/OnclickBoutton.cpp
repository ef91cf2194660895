/*
 * Steps through a routine whose stage is held in checker: 0 for shampoo, 1 for soap, 2 for the
 * towel. Onclick1 runs the stage's Pick method, which shows its object, hides BtnMenuPanel and
 * moves checker on; update then adjusts the buttons on each frame. With any other value of
 * checker, both leave everything as it is.
 */
#include "missions/onfoot/levelsetup/OnclickBoutton.h"

#include "platform/scene/Engine.h"

engine::Shared<OnclickBoutton> OnclickBoutton::InstanceClick;

void OnclickBoutton::start() { InstanceClick = this; }

// At step 0 the shampoo button keeps the state it was given.
void OnclickBoutton::update() {
  // checker is a float, but the Pick methods store only 0, 1 and 2, which compare exactly.
  if (checker == 0) {
    SoapBtn->interactable = false;
    TowelBtn->interactable = false;
  } else if (checker == 1) {
    SoapBtn->interactable = true;
    ShampoBtn->interactable = false;
    TowelBtn->interactable = false;
  } else if (checker == 2) {
    TowelBtn->interactable = true;
    SoapBtn->interactable = false;
    ShampoBtn->interactable = false;
  }
}

void OnclickBoutton::Onclick1() {
  // The else branches matter: each Pick method changes checker, so separate tests would run all
  // three steps in one press.
  if (checker == 0) {
    PickShmpo();
  } else if (checker == 1) {
    PickSoap();
  } else if (checker == 2) {
    PickTowel();
  }
}

void OnclickBoutton::PickShmpo() {
  engine().log().info("pick");
  Shampo->set_active(true);
  BtnMenuPanel->set_active(false);
  checker = 1;
}

// The Pick methods do not test checker, so a direct call jumps: this one leads to step 2 from
// anywhere.
void OnclickBoutton::PickSoap() {
  Shampo->set_active(false);
  Soap->set_active(true);
  BtnMenuPanel->set_active(false);
  checker = 2;
}

void OnclickBoutton::PickTowel() {
  Towel->set_active(true);
  BtnMenuPanel->set_active(false);
  checker = 0;
}

template <>
const engine::Registered engine::Registration<OnclickBoutton>::registered =
    engine::register_component<OnclickBoutton>("OnclickBoutton")
        .field("Soap", &OnclickBoutton::Soap)
        .field("Shampo", &OnclickBoutton::Shampo)
        .field("Towel", &OnclickBoutton::Towel)
        .field("BtnMenuPanel", &OnclickBoutton::BtnMenuPanel)
        .field("SoapBtn", &OnclickBoutton::SoapBtn)
        .field("ShampoBtn", &OnclickBoutton::ShampoBtn)
        .field("TowelBtn", &OnclickBoutton::TowelBtn)
        .field("checker", &OnclickBoutton::checker)
        .method("Onclick1", &OnclickBoutton::Onclick1)
        .method("PickShmpo", &OnclickBoutton::PickShmpo)
        .method("PickSoap", &OnclickBoutton::PickSoap)
        .method("PickTowel", &OnclickBoutton::PickTowel);
