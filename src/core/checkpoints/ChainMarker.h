#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"

class LevelManager;

// A chain is the children of one parent in play order, only the first of them shown. The next
// link of `link` is the parent's child at index 1; there is none when the parent has fewer than
// two children, so the last link stays in place.
engine::SceneObject* NextInChain(const engine::SceneObject& link);
// Shows `next` and destroys `link` at the end of the frame, so that `next` becomes the first
// child; the destroyed link's sequences and scheduled calls stop with it.
void HandOverInChain(engine::SceneObject& link, engine::SceneObject& next);

// Base of the markers that advance a chain when a scene event calls ActivateNext. They take
// the level session from the object tagged "GameManager"; a scene keeps its LevelManager on
// the object tagged "LevelManager" instead, so when the first has none the shared session
// serves: the one started last, or, for a marker that starts before it, the scene's own.
class ChainMarker : public engine::Component {
 public:
  engine::Ref<LevelManager> LM;

  void start();
  void ActivateNext();
};
