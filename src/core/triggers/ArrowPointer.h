#pragma once

#include "platform/scene/Component.h"

// The checkpoint arrow: turns its object toward the shown checkpoint ("CP") each frame. Only
// the active checkpoint of a chain is shown; with none shown it keeps its last direction.
class ArrowPointer : public engine::Component {
 public:
  void update();
};
