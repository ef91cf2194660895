/*
 * Registers SimpleCheckpoint with the engine, giving its two fields and the ActivateNext method
 * the names they are reached by.
 */
#include "core/triggers/SimpleCheckpoint.h"

#include "core/session/LevelManager.h"

template <>
const engine::Registered engine::Registration<SimpleCheckpoint>::registered =
    engine::register_component<SimpleCheckpoint>("SimpleCheckpoint")
        .field("triggerType", &SimpleCheckpoint::triggerType)
        .field("LM", &SimpleCheckpoint::LM)
        .method("ActivateNext", &SimpleCheckpoint::ActivateNext);
