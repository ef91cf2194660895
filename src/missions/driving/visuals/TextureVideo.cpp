#include "missions/driving/visuals/TextureVideo.h"

#include <cmath>

#include "platform/scene/Engine.h"

void TextureVideo::start() { meshRenderer = get_component<engine::Renderer>(); }

void TextureVideo::update() {
  if (frames.empty()) throw engine::MissingReference("the frame list is empty");
  const double count = static_cast<double>(frames.size());
  // The whole frames so far, counted toward zero, and what is left of them after full rounds;
  // a negative rate counts below zero, where the list has no entries.
  const double shown = std::fmod(std::trunc(engine().time().time() * framesPerSecond), count);
  if (!(shown >= 0 && shown < count)) {
    throw engine::MissingReference("the frame list has no entry " +
                                   engine::Value(shown).describe());
  }
  meshRenderer->own_material().main_texture = frames[static_cast<std::size_t>(shown)];
}

template <>
const engine::Registered engine::Registration<TextureVideo>::registered =
    engine::register_component<TextureVideo>("TextureVideo")
        .field("frames", &TextureVideo::frames)
        .field("framesPerSecond", &TextureVideo::framesPerSecond)
        .field("meshRenderer", &TextureVideo::meshRenderer, engine::Private);
