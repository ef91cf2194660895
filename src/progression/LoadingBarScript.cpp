/*
 * Begins loading the gameplay scene as soon as the component starts, and passes the load's
 * progress to the bar once a frame until the load is done. The flag is set before the sequence
 * starts, so a later LoadButton call logs a line instead of beginning a second load.
 */
#include "progression/LoadingBarScript.h"

#include <memory>

#include "platform/scene/Engine.h"

namespace {

constexpr const char* kGameplayScene = "Scene-Mobile 1";
// The bar is full once a third of the load is reported.
constexpr float kFillPerProgress = 3;

}  // namespace

void LoadingBarScript::start() { LoadButton(); }

void LoadingBarScript::LoadButton() {
  if (loadStarted) {
    engine().log().info("LoadingBarScript: the load is already under way");
    return;
  }
  loadStarted = true;
  start_sequence(LoadScene());
}

engine::Sequence LoadingBarScript::LoadScene() {
  co_await engine::next_frame();
  const std::shared_ptr<engine::AsyncLoad> load = engine().load_scene_async(kGameplayScene);
  load->allow_activation = true;
  while (!load->done()) {
    // A reported progress of 0.2 gives a fill of 0.6; past a third the product exceeds 1.
    loadingbar->set_fill_amount(load->progress() * kFillPerProgress);
    co_await engine::next_frame();
  }
}

template <>
const engine::Registered engine::Registration<LoadingBarScript>::registered =
    engine::register_component<LoadingBarScript>("LoadingBarScript")
        .field("loadingbar", &LoadingBarScript::loadingbar)
        .field("m_Text", &LoadingBarScript::m_Text)
        .method("LoadButton", &LoadingBarScript::LoadButton);
