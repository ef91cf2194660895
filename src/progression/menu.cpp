/*
 * Sets normal speed and landscape when a menu screen starts, and puts a confirmation popup between
 * the exit press and quitting.
 */
#include "progression/menu.h"

#include "platform/scene/Engine.h"
#include "platform/services/Screen.h"

void menu::start() {
  engine().time().set_time_scale(1);
  engine().service<engine::Screen>().set_orientation(engine::ScreenOrientation::LandscapeLeft);
}

// Only opens the popup: exityes quits, and exitno closes it again.
void menu::exit() { exitpopup->set_active(true); }

void menu::exityes() { engine().quit(); }

void menu::exitno() { exitpopup->set_active(false); }

template <>
const engine::Registered engine::Registration<menu>::registered =
    engine::register_component<menu>("menu")
        .field("exitpopup", &menu::exitpopup)
        .method("exit", &menu::exit)
        .method("exityes", &menu::exityes)
        .method("exitno", &menu::exitno);
