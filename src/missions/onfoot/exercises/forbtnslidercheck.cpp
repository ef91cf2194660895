/*
 * Asks the shared HUD_PopupManager to hide the controls from start, so that instance must exist by
 * then.
 */
#include "missions/onfoot/exercises/forbtnslidercheck.h"

#include "core/session/HUD_PopupManager.h"

void forbtnslidercheck::start() { HUD_PopupManager::Instance->onhideControl(); }

template <>
const engine::Registered engine::Registration<forbtnslidercheck>::registered =
    engine::register_component<forbtnslidercheck>("forbtnslidercheck");
