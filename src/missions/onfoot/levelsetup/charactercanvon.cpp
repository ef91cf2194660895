/*
 * Switches between two opposite states, shop open and shop closed. Each method changes the HUD
 * widgets, controls, panel, popoupcanv and time scale together, so a change made in shopbtn needs
 * its reverse in slectbtnfn. Both use HUD_PopupManager::Instance, which must be set before either
 * is called.
 */
#include "missions/onfoot/levelsetup/charactercanvon.h"

#include "core/session/HUD_PopupManager.h"
#include "platform/scene/Engine.h"

void charactercanvon::shopbtn() {
  ShowHud(false);
  HUD_PopupManager::Instance->onhideControl();
  panel->set_active(true);
  popoupcanv->set_active(false);
  engine().time().set_time_scale(0);
}

void charactercanvon::slectbtnfn() {
  ShowHud(true);
  HUD_PopupManager::Instance->onshowcontrol();
  panel->set_active(false);
  popoupcanv->set_active(true);
  // Sets 1 outright instead of restoring an earlier value, so the game resumes at normal speed
  // whatever it ran at before.
  engine().time().set_time_scale(1);
}

void charactercanvon::ShowHud(bool shown) {
  for (const auto* widget : {&coinimage, &myshopbtn, &timee, &taskk, &pausebtn}) {
    (*widget)->set_active(shown);
  }
}

template <>
const engine::Registered engine::Registration<charactercanvon>::registered =
    engine::register_component<charactercanvon>("charactercanvon")
        .field("panel", &charactercanvon::panel)
        .field("popoupcanv", &charactercanvon::popoupcanv)
        .field("timee", &charactercanvon::timee)
        .field("pausebtn", &charactercanvon::pausebtn)
        .field("taskk", &charactercanvon::taskk)
        .field("myshopbtn", &charactercanvon::myshopbtn)
        .field("coinimage", &charactercanvon::coinimage)
        .method("shopbtn", &charactercanvon::shopbtn)
        .method("slectbtnfn", &charactercanvon::slectbtnfn);
