#include "core/triggers/SimpleCheckpoint.h"

#include "core/session/LevelManager.h"

static const auto registration = engine::register_component<SimpleCheckpoint>("SimpleCheckpoint")
                                     .field("triggerType", &SimpleCheckpoint::triggerType)
                                     .field("LM", &SimpleCheckpoint::LM)
                                     .method("ActivateNext", &SimpleCheckpoint::ActivateNext);
