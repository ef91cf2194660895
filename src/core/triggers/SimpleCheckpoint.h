#pragma once

#include "core/checkpoints/ChainMarker.h"
#include "core/checkpoints/CheckPointSystem.h"

// A plain chain marker; scene events call ActivateNext to move on.
class SimpleCheckpoint : public ChainMarker {
 public:
  TriggerType triggerType = TriggerType::Enter;  // held only
};
