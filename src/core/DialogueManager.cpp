/*
 * Registers DialogueManager as a component during static initialization, with no fields.
 */
#include "core/DialogueManager.h"

#include "platform/Registry.h"

static const auto registration = engine::register_component<DialogueManager>("DialogueManager");
