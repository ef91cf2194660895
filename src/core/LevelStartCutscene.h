#pragma once

#include "platform/Component.h"

// The camera mover of the level-start cutscene, on `LevelStartCutsceneCamera` of LevelManager.
class LevelStartCutscene : public engine::Component {
 public:
  bool IsSkipAble = false;
};
