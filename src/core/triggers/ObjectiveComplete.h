#pragma once

#include <string>

#include "core/checkpoints/ChainMarker.h"
#include "core/checkpoints/CheckPointSystem.h"

// A chain marker that stands for an objective; scene events call ActivateNext to move on.
class ObjectiveComplete : public ChainMarker {
 public:
  std::string ObjectiveName;                     // held only
  TriggerType triggerType = TriggerType::Enter;  // held only
};
