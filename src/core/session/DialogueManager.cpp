/*
 * Registers DialogueManager by name, with no fields or methods to expose.
 */
#include "core/session/DialogueManager.h"

#include "platform/scene/Registry.h"

template <>
const engine::Registered engine::Registration<DialogueManager>::registered =
    engine::register_component<DialogueManager>("DialogueManager");
