/*
 * Asks the shared HUD to hide the controls once, so a later call that shows them stands.
 */
#include "missions/onfoot/levelsetup/offcontroll.h"

#include "core/session/HUD_PopupManager.h"

void offcontroll::start() { HUD_PopupManager::Instance->onhideControl(); }

template <>
const engine::Registered engine::Registration<offcontroll>::registered =
    engine::register_component<offcontroll>("offcontroll");
