#include "core/session/DialogueManager.h"

#include "platform/scene/Registry.h"

static const auto registration = engine::register_component<DialogueManager>("DialogueManager");
