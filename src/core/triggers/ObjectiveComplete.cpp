/*
 * Registers ObjectiveComplete with the engine, including the LM field and ActivateNext that it
 * inherits through ChainMarker; it adds no behaviour of its own.
 */
#include "core/triggers/ObjectiveComplete.h"

#include "core/session/LevelManager.h"

template <>
const engine::Registered engine::Registration<ObjectiveComplete>::registered =
    engine::register_component<ObjectiveComplete>("ObjectiveComplete")
        .field("LM", &ObjectiveComplete::LM, engine::Private)
        .field("ObjectiveName", &ObjectiveComplete::ObjectiveName)
        .field("triggerType", &ObjectiveComplete::triggerType)
        .method("ActivateNext", &ObjectiveComplete::ActivateNext);
