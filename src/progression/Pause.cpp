/*
 * Stops game time behind the pause menu and offers three ways out: carry on, reload the active
 * scene, or load a named one. Pausing works through the engine's time scale.
 */
#include "progression/Pause.h"

#include <string>

#include "core/course/ItemManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

void Pause::SetPause() {
  // Looked up at each pause, so the text shows the total of that moment. Without an ItemManager
  // the text stays as it was and the menu still opens.
  if (const ItemManager* manager = engine().active_scene()->find_component<ItemManager>()) {
    ScoreText->set_text(std::to_string(manager->TotalScore));
  } else {
    engine().log().info("Pause: no course score in this scene");
  }
  PauseMenu->set_active(true);
  engine().time().set_time_scale(0);
}

void Pause::Resume() {
  engine().time().set_time_scale(1);
  PauseMenu->set_active(false);
}

void Pause::Retry() {
  engine().time().set_time_scale(1);
  engine().load_scene(engine().active_scene_name());
}

void Pause::Exit(const std::string& name) {
  engine().time().set_time_scale(1);
  engine().load_scene(name);
}

template <>
const engine::Registered engine::Registration<Pause>::registered =
    engine::register_component<Pause>("Pause")
        .field("PauseMenu", &Pause::PauseMenu)
        .field("ScoreText", &Pause::ScoreText)
        .method("SetPause", &Pause::SetPause)
        .method("Resume", &Pause::Resume)
        .method("Retry", &Pause::Retry)
        .method("Exit", &Pause::Exit);
