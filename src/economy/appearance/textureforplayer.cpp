/*
 * Turns key presses into steps of a list index, which lives in memory until a separate press
 * writes it to the preference store.
 */
#include "economy/appearance/textureforplayer.h"

#include "platform/scene/Engine.h"
#include "platform/services/Input.h"
#include "progression/PrefKeys.h"

void textureforplayer::update() {
  const auto& input = engine().service<engine::Input>();
  // An empty list has nothing to step through.
  if (input.key_down(engine::Key::T) && !textures.empty()) {
    // The remainder wraps the last index to the first: with 3 textures, index 2 becomes (2 + 1) %
    // 3 = 0.
    currentTexture = (currentTexture + 1) % static_cast<int>(textures.size());
  }
  // Stepping is handled first, so T and V pressed in one frame store the index already stepped.
  if (input.key_down(engine::Key::V)) pref::set(pref::kNewTop, currentTexture);
  if (input.key_down(engine::Key::N)) static_cast<void>(pref::get(pref::kNewTop));
}

template <>
const engine::Registered engine::Registration<textureforplayer>::registered =
    engine::register_component<textureforplayer>("textureforplayer")
        .field("textures", &textureforplayer::textures)
        .field("currentTexture", &textureforplayer::currentTexture)
        .field("thisOne", &textureforplayer::thisOne);
