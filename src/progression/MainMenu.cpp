/*
 * Handles the main menu's presses: one shows the loading object before asking for the named scene,
 * the other quits the game.
 */
#include "progression/MainMenu.h"

#include "platform/scene/Engine.h"

void MainMenu::LoadLevel(const std::string& name) {
  Loading->set_active(true);
  engine().load_scene(name);
}

void MainMenu::Exit() { engine().quit(); }

template <>
const engine::Registered engine::Registration<MainMenu>::registered =
    engine::register_component<MainMenu>("MainMenu")
        .field("Loading", &MainMenu::Loading)
        .method("LoadLevel", &MainMenu::LoadLevel)
        .method("Exit", &MainMenu::Exit);
