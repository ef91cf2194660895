#pragma once

#include <memory>
#include <vector>

#include "platform/media/Renderer.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

// A looping flip-book: each frame its renderer's own material shows the entry of `frames`
// that the game time since the start has reached at `framesPerSecond`, round and round.
class TextureVideo : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Texture>> frames;
  float framesPerSecond = 10.0f;

  void start();
  void update();

 private:
  friend struct engine::Registration<TextureVideo>;

  engine::Ref<engine::Renderer> meshRenderer;
};
